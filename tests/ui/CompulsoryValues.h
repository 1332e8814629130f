#pragma once

// Every value an order needs, in the open project and the customer tab's date boxes.

#include "SornProject.h"
#include "frmMain.h"

#include <QLineEdit>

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

} // namespace CompulsoryValues
