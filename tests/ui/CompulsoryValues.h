#pragma once

// Every value an order needs, in the open project and the customer tab's date boxes.

#include "SornProject.h"
#include "frmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

namespace CompulsoryValues {

inline void fill(SornProject &project, frmMain &w)
{
    project.c_Cust_No = QStringLiteral("100234");
    project.c_Salesman = QStringLiteral("Anna Berg");
    project.c_Cust_Name = QStringLiteral("Eva Lind");
    project.c_OrderNo = QStringLiteral("PO-77");
    project.c_Dt_Validity = QStringLiteral("30 days");
    project.c_Cust_Phone = QStringLiteral("031-123456");
    project.c_Goods_Address = QStringLiteral("Storgatan 1");
    project.c_Delivery_Date = QStringLiteral("240315");
    project.c_Order_Date = QStringLiteral("240301");
    w.txtDelivery->setText(QStringLiteral("240315"));
    w.txtOrderDate->setText(QStringLiteral("240301"));
}

// The values a send needs typed into the customer tab as a user types them (the customer's name
// is the project's already).
inline void type(frmMain &w)
{
    const auto into = [](QWidget *box, const QString &text) { QTest::keyClicks(box, text); };
    into(w.txtCustNo, QStringLiteral("100234"));
    w.cmbSalesMan->setEditText(QString());
    into(w.cmbSalesMan, QStringLiteral("Anna Berg"));
    into(w.txtOrderDate, QStringLiteral("240301"));
    into(w.txtDelivery, QStringLiteral("240315"));
    into(w.txtCustPhone, QStringLiteral("031-123456"));
    into(w.txtValidity, QStringLiteral("30 days"));
    into(w.txtOrderNo, QStringLiteral("po-77"));
}

} // namespace CompulsoryValues
