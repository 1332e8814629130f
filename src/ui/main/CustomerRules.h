#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The rules of the customer tab that need no window: the date check, the key filters of its boxes
// and the check of what an order needs before it is sent.
namespace CustomerRules {

// A date typed as six digits in the date format ("YYMMDD", the default for any other value,
// "DDMMYY" or "MMDDYY"): exactly six characters, each a digit 0-9, naming a day that exists: the
// month 01-12 and the day one the month has in that year (29 February in leap years only; the
// years read as modDate reads them, 00-29 as 2000-2029).
bool IsValidDate(const QString &text, const QString &dateFormat);

// --- Key filters: the character a key types ('\b' for Backspace), whether the box takes it -----

// The order and delivery date boxes. The box is open while its text is shorter than six
// characters or a selection of at least one character begins within the first six; while open it
// takes digits, the comma and Backspace, while closed nothing.
bool dateBoxTakes(const QString &text, int selectionStart, int selectionLength, QChar typed);
// The customer's phone box: nothing once it holds 16 characters or more, Backspace included.
bool phoneBoxTakes(const QString &text, QChar typed);
// The delivery zip box: anything but a blank.
bool zipBoxTakes(QChar typed);
// The order number box types every character in upper case.
QString orderNoTyped(QChar typed);

constexpr int PhoneBoxLength = 16;
constexpr int DateLength = 6;

// --- What an order needs ---------------------------------------------------------------------

// The values the check reads: project fields and box texts.
struct OrderValues
{
    QString custNo;       // c_Cust_No
    QString salesman;     // c_Salesman
    QString deliveryDate; // the text of txtDelivery
    QString orderDate;    // the text of txtOrderDate
    QString custName;     // c_Cust_Name
    QString orderNo;      // c_OrderNo
    QString validity;     // c_Dt_Validity
    QString custPhone;    // c_Cust_Phone
    QString goodsAddress; // c_Goods_Address
    QString goodsZip;     // the text of txtGoodsAddrZip
    QString goodsCity;    // the text of txtGoodsAddr2
    bool toCustomer = false; // optAddress(1): the goods go to the customer's address
};

// The first check that fails: its step (1 to 11), the message key, whether the date format
// follows the message, and the control that gets the focus.
struct MissingValue
{
    int step = 0;
    const char *messageKey = "";
    bool withDateFormat = false;
    const char *control = "";
};

// Runs the checks in order and stops at the first that fails; nothing when all pass. An empty
// value fails (a text of blanks is not empty); an empty date is missing, six digits that fail
// IsValidDate are a date that does not exist, any other text is no date in the six-digit form
// (both messages name the date format); the delivery address, zip and city
// are checked only when the goods go to the customer.
std::optional<MissingValue> firstMissing(const OrderValues &values, const QString &dateFormat);

// A date message with the date format in it: where the text holds "%S%", the format stands
// there (every one of them); otherwise it follows the text directly.
QString withDateFormat(const QString &message, const QString &dateFormat);

} // namespace CustomerRules
