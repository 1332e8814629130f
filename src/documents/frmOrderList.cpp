/*
 * A modal dialog that lists the archived orders and opens the one chosen. The constructor places
 * the widgets in twips and calls `Form_Load`, which translates the form, sets its icon and fills
 * the list from a database query. Each row keeps its project id under `Qt::UserRole`. OK loads
 * that id into a `CSornDocument` and lets `OrderListHost` save the open project's changes and open
 * the document. The dialog stays open only when the document loaded but saving or opening it
 * failed or was refused. `Form_Resize` runs on every resize and show to stretch the name column
 * and move the buttons.
 */
#include "frmOrderList.h"

#include "CDBCon.h"
#include "CSornDocument.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "OpenProject.h"
#include "OrderListHost.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "Twips.h"
#include "WaitCursor.h"
#include "WindowIcon.h"
#include "modLanguage.h"
#include "modMain.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTreeWidget>

#include <iterator>

namespace {

// The columns of the list: caption key and width at design (twips).
struct Column
{
    const char *key;
    int width;
};
// Captions start as these keys and are replaced by their translations in `FillOrderList`.
constexpr Column Columns[] = {{"LIST_ORDERS_ID", 1000}, {"LIST_ORDERS_NAME", 1000}, {"LIST_ORDERS_BATCH", 1400},
                              {"LIST_ORDERS_CONFIRMED", 1440}};

// The column whose width follows the window.
constexpr int NameColumn = 1;

// The greatest order number (16) and batch order number (17) of each order, or an empty text. A
// row whose id no order of the archive has is not listed: it cannot be opened.
QString listQuery()
{
    // `max()` picks one value when a project has several, and `isnull` turns a missing one into an
    // empty text so the row is still listed. The rows kept are those
    // `CSornDocument::KeptIdCondition` admits.
    return QStringLiteral(
               "select isnull((select max(sval) from pp_values where project_id = p.id and pp_id = 16),'') order_no, "
               "isnull((select max(sval) from pp_values where project_id = p.id and pp_id = 17),'') batch_order_no, "
               "p.id, p.name, p.guid, p.order_confirmed from projects p where ")
           + CSornDocument::KeptIdCondition(QStringLiteral("p.id"));
}

// The list's width less the widths of the columns other than the name column, in pixels.
int nameColumnRoom(const QTreeWidget &list)
{
    // Goes negative when the other columns are wider than the list; callers then leave the width
    // as it is.
    int room = list.width();
    for (int column = 0; column < list.columnCount(); ++column)
        if (column != NameColumn)
            room -= list.columnWidth(column);
    return room;
}

} // namespace

frmOrderList::frmOrderList()
{
    setObjectName(QStringLiteral("frmOrderList"));
    setWindowTitle(QStringLiteral("TITLE_ORDER_LIST"));
    setModal(true);
    setSizeGripEnabled(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    // Sizes here and in `Form_Resize` are given in twips and converted by `Twips`.
    resize(Twips::toPixels(6720), Twips::toPixels(5355));

    lvOrders = new QTreeWidget(this);
    lvOrders->setObjectName(QStringLiteral("lvOrders"));
    lvOrders->setGeometry(Twips::rect(120, 120, 6435, 4335));
    lvOrders->setColumnCount(int(std::size(Columns)));
    lvOrders->setRootIsDecorated(false);
    lvOrders->setSelectionMode(QAbstractItemView::SingleSelection);
    lvOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvOrders->setAllColumnsShowFocus(true);
    // With no stretched last section, only the name column takes up spare width, through
    // `FillOrderList` and `Form_Resize`.
    lvOrders->header()->setStretchLastSection(false);
    QStringList captions;
    for (int column = 0; column < int(std::size(Columns)); ++column) {
        captions << QLatin1String(Columns[column].key);
        lvOrders->setColumnWidth(column, Twips::toPixels(Columns[column].width));
    }
    lvOrders->setHeaderLabels(captions);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Twips::rect(120, 4560, 6495, 735));
    cmdCancel = new QPushButton(QStringLiteral("GENERIC_CANCEL"), Frame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Twips::rect(4080, 240, 1050, 375));
    cmdOK = new QPushButton(QStringLiteral("GENERIC_OK"), Frame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::rect(5280, 240, 1005, 375));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Runs inside the constructor, so the list is already filled when the dialog is shown.
    Form_Load();
}

void frmOrderList::Form_Load()
{
    // A missing icon is logged and the list is filled all the same.
    ErrorFrame frame("frmOrderList", "Form_Load");
    // Without a translated form, the rest is skipped. The icon step's result is ignored, so its
    // failure does not stop the filling.
    if (!frame.attempt(100, [&] { modLanguage::TranslateForm(this); }))
        return;
    frame.attempt(200, [&] { WindowIcon::require(*this, gProductConcept()); });
    frame.attempt(300, [&] { FillOrderList(); });
}

void frmOrderList::FillOrderList()
{
    ErrorFrame frame("frmOrderList", "FillOrderList");
    frame.run([&] {
        frame.step(100);
        ResultSet orders = gCon().GetRecordset(listQuery());
        // Raising here lets `frame.run` report the failure, and the list stays empty.
        if (!orders.isValid())
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("The archived orders could not be read."));
        frame.step(200);
        TextTranslator &language = TextTranslator::installed();
        for (int column = 0; column < int(std::size(Columns)); ++column)
            lvOrders->headerItem()->setText(column, language.TranslateControl(QLatin1String(Columns[column].key)));
        // The name column takes the room left by the other columns, less 330 twips, and only when
        // that room is not negative.
        const int nameWidth = nameColumnRoom(*lvOrders) - Twips::toPixels(330);
        if (nameWidth >= 0)
            lvOrders->setColumnWidth(NameColumn, nameWidth);
        frame.step(300);
        // A value missing from a row shows as an empty cell.
        for (; !orders.atEnd(); orders.next()) {
            auto *row = new QTreeWidgetItem(lvOrders);
            row->setText(0, orders.value(QStringLiteral("order_no")).toString());
            row->setText(1, orders.value(QStringLiteral("name")).toString());
            row->setText(2, orders.value(QStringLiteral("batch_order_no")).toString());
            row->setText(3, orders.value(QStringLiteral("order_confirmed")).toString());
            // The id, not the order number, is what `cmdOK_Click` loads.
            row->setData(0, Qt::UserRole, Conv::toLong(orders.value(QStringLiteral("id"))));
        }
    });
}

void frmOrderList::Form_Resize()
{
    // Each rule on its own; one whose result would be negative is left out.
    const int width = Twips::fromPixels(frameGeometry().width());
    const int height = Twips::fromPixels(frameGeometry().height());
    // At or below 6600 twips of frame width, the name column keeps its width.
    if (width > 6600) {
        const int nameWidth = nameColumnRoom(*lvOrders);
        if (nameWidth >= 0)
            lvOrders->setColumnWidth(NameColumn, nameWidth);
    }
    if (height > 3000) {
        // Example: a frame 5355 twips high, with a 735-twip `Frame1`, gives a list 3820 twips
        // high, and the button frame moves to 3970.
        const int listHeight = height - Twips::fromPixels(Frame1->height()) - 800;
        if (listHeight >= 0) {
            lvOrders->resize(lvOrders->width(), Twips::toPixels(listHeight));
            Frame1->move(Frame1->x(), Twips::toPixels(listHeight + 150));
        }
    }
    // Leaves 400 twips of the frame width for the margins.
    const int inner = width - 400;
    if (inner >= 0) {
        lvOrders->resize(Twips::toPixels(inner), lvOrders->height());
        Frame1->resize(Twips::toPixels(inner), Frame1->height());
    }
    const int frameWidth = Twips::fromPixels(Frame1->width());
    // Cancel sits 2400 twips and OK 1200 twips from the frame's right edge. In a 6000-twip frame
    // they move to 3600 and 4800.
    if (frameWidth - 2400 >= 0)
        cmdCancel->move(Twips::toPixels(frameWidth - 2400), cmdCancel->y());
    if (frameWidth - 1200 >= 0)
        cmdOK->move(Twips::toPixels(frameWidth - 1200), cmdOK->y());
}

void frmOrderList::cmdOK_Click()
{
    ErrorFrame frame("frmOrderList", "cmdOk_Click");
    // Starts true, so an empty selection, or a document that does not load, still closes the
    // dialog.
    bool close = true;
    {
        // The wait cursor lives only in this block, so it is gone before `accept` runs.
        const WaitCursor wait;
        frame.run([&] {
            frame.step(100);
            const QList<QTreeWidgetItem *> selected = lvOrders->selectedItems();
            if (selected.isEmpty())
                return;
            frame.step(200);
            CSornDocument document;
            if (!document.LoadDocument(Conv::toLong(selected.front()->data(0, Qt::UserRole))))
                return; // its own box has told why
            // From here a failure leaves the window open and the open project as it was.
            close = false;
            frame.step(300);
            OrderListHost &host = OrderListHost::installed();
            const std::shared_ptr<SornProject> open = gProject();
            // An open project with unsaved changes is offered for saving first. False from
            // `SaveChanges` stops here and keeps the dialog open.
            if (open && open->Changed && !host.SaveChanges())
                return;
            frame.step(400);
            // Opened as File › Open opens a file; a refusal has shown its box.
            close = host.OpenDocument(document, open.get());
        });
    }
    if (close)
        accept();
}

void frmOrderList::cmdCancel_Click()
{
    ErrorFrame frame("frmOrderList", "cmdCancel_Click");
    frame.run([&] {
        frame.step(100);
        // Run inside the frame, so a failure while closing is reported like any other.
        reject();
    });
}

void frmOrderList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmOrderList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Also runs when the dialog is shown, so the layout fits the size the dialog opens with.
    Form_Resize();
}
