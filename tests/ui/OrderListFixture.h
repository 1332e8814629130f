#pragma once

// File > Open order... in the main window, as a user chooses an order from the list.

#include "MainWindowFixture.h"
#include "frmMain.h"
#include "frmOrderList.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

namespace OrderListFixture {

// Opens the order with the archive id given; false when the list does not hold it. `owner`
// owns the timer that drives the modal list.
inline bool openOrder(QObject *owner, int32_t orderId)
{
    bool chosen = false;
    MainWindowFixture::whenShown<frmOrderList>(owner, [&](frmOrderList &list) {
        for (int i = 0; i < list.lvOrders->topLevelItemCount(); ++i)
            if (list.lvOrders->topLevelItem(i)->data(0, Qt::UserRole).toInt() == orderId) {
                list.lvOrders->topLevelItem(i)->setSelected(true);
                chosen = true;
            }
        list.cmdOK->click();
        if (list.isVisible())
            list.reject();
    });
    frmMain::instance().mnuOpenOrder->trigger();
    return chosen;
}

} // namespace OrderListFixture
