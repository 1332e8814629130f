/*
 * Implements the customer tab's rules that need no window: a six-digit date check that hands the
 * reading of the day to modDate, key filters for the date, phone, zip and order number boxes, and
 * the ordered check of what an order needs. firstMissing uses IsValidDate and isSixDigits to tell
 * a missing date, a day that does not exist and text in the wrong form apart. Messages it marks
 * withDateFormat are completed by withDateFormat.
 */
#include "CustomerRules.h"

#include "modDate.h"
#include "modLanguage.h"

namespace CustomerRules {

namespace {

// Only the ASCII characters '0' to '9' count, not the digits of other scripts that QChar::isDigit
// would accept.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

constexpr QChar Backspace = u'\b';

// Shared by IsValidDate and firstMissing; the latter uses it to tell six digits that name no day
// from text in the wrong form.
bool isSixDigits(const QString &text)
{
    if (text.size() != DateLength)
        return false;
    for (const QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

} // namespace

bool IsValidDate(const QString &text, const QString &dateFormat)
{
    if (!isSixDigits(text))
        return false;
    // Any format other than these two is read as YYMMDD, so an empty or unknown setting is still
    // checked. For example, "310224" is 31 February under DDMMYY and fails.
    const bool known = dateFormat == QLatin1String("DDMMYY") || dateFormat == QLatin1String("MMDDYY");
    return modDate::ExactDateByFormat(text, known ? dateFormat : QStringLiteral("YYMMDD")).has_value();
}

bool dateBoxTakes(const QString &text, int selectionStart, int selectionLength, QChar typed)
{
    // Example: "12345" is open because it has five characters. "123456" with two characters
    // selected from index 4 is open, so the selection can be typed over. "123456" with nothing
    // selected is closed.
    const bool open = text.size() < DateLength || (selectionLength > 0 && selectionStart >= 0 && selectionStart < DateLength);
    if (!open)
        return false;
    // The comma passes this filter, but a text holding one later fails IsValidDate, which wants
    // six digits.
    return isAsciiDigit(typed) || typed == u',' || typed == Backspace;
}

bool phoneBoxTakes(const QString &text, QChar) { return text.size() < PhoneBoxLength; }

bool zipBoxTakes(QChar typed) { return typed != u' '; }

QString orderNoTyped(QChar typed) { return QString(typed).toUpper(); }

std::optional<MissingValue> firstMissing(const OrderValues &v, const QString &dateFormat)
{
    enum class Test { Empty, Date, EmptyForCustomer };
    struct Check
    {
        const QString &value;
        Test test;
        MissingValue missing;
        const char *emptyKey = nullptr;   // a date: the message when there is none at all
        const char *noSuchKey = nullptr;  // a date: six digits that name no day of the year
    };
    // Each entry binds a reference to a field of v. The order of the array is the order of the
    // checks and of their step numbers.
    const Check checks[] = {
        {v.custNo, Test::Empty, {1, "COMPULSORY_CUSTNO_MISSING", false, "txtCustNo"}},
        {v.salesman, Test::Empty, {2, "COMPULSORY_SALESMAN_MISSING", false, "cmbSalesMan"}},
        {v.deliveryDate, Test::Date, {3, "WRONG_DATE_FORMAT", true, "txtDelivery"}, "COMPULSORY_DELIVERY_DATE_MISSING",
         "WRONG_DATE_NO_SUCH_DATE"},
        {v.orderDate, Test::Date, {4, "WRONG_DATE_FORMAT_ORDER", true, "txtOrderDate"}, "COMPULSORY_ORDER_DATE_MISSING",
         "WRONG_DATE_NO_SUCH_DATE_ORDER"},
        {v.custName, Test::Empty, {5, "COMPULSORY_CUSTOMER_MISSING", false, "txtCustName"}},
        {v.orderNo, Test::Empty, {6, "COMPULSORY_ORDERNO_MISSING", false, "txtOrderNo"}},
        {v.validity, Test::Empty, {7, "COMPULSORY_VALIDITY_MISSING", false, "txtValidity"}},
        {v.custPhone, Test::Empty, {8, "COMPULSORY_CUSTPHONE_MISSING", false, "txtCustPhone"}},
        {v.goodsAddress, Test::EmptyForCustomer, {9, "COMPULSORY_ADDRESS_MISSING", false, "txtGoodsAddr"}},
        {v.goodsZip, Test::EmptyForCustomer, {10, "COMPULSORY_ZIP_MISSING", false, "txtGoodsAddrZip"}},
        {v.goodsCity, Test::EmptyForCustomer, {11, "COMPULSORY_CITY_MISSING", false, "txtGoodsAddr2"}},
    };
    for (const Check &check : checks) {
        bool fails = false;
        switch (check.test) {
        case Test::Empty: fails = check.value.isEmpty(); break;
        case Test::Date:
            // An empty date gets its own message, without the date format, before any other test.
            if (check.value.isEmpty())
                return MissingValue{check.missing.step, check.emptyKey, false, check.missing.control};
            if (IsValidDate(check.value, dateFormat))
                break;
            // Six digits in a month or day that does not exist: the date is no date, its form is right.
            if (isSixDigits(check.value))
                return MissingValue{check.missing.step, check.noSuchKey, true, check.missing.control};
            // Any other text, such as "12/05/24", fails with the entry's own format message, which
            // carries the date format.
            fails = true;
            break;
        // For example, an empty zip fails only when toCustomer is set. When the goods go
        // elsewhere, the three address values are skipped.
        case Test::EmptyForCustomer: fails = v.toCustomer && check.value.isEmpty(); break;
        }
        if (fails)
            return check.missing;
    }
    return std::nullopt;
}

QString withDateFormat(const QString &message, const QString &dateFormat)
{
    static const QString Placeholder = QStringLiteral("%S%");
    // Example: "Type the date as " becomes "Type the date as DDMMYY".
    if (!message.contains(Placeholder))
        return message + dateFormat;
    return modLanguage::ReplaceAll(message, Placeholder, dateFormat);
}

} // namespace CustomerRules
