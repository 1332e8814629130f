/*
 * Builds the catalogue calls as text, reads option tags as numbers, and makes captions and group
 * layouts without touching any control. Each function returns a fresh value and keeps no state;
 * the panel applies the results to its radio buttons and style row.
 */
#include "DoorChooser.h"

#include "Conversions.h"
#include "SornError.h"
#include "SqlDialect.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace DoorChooser {

namespace {

QString call(const char *procedure, const QStringList &arguments)
{
    // Concept 5 and language 1 give "sp_get_filling_types 5, 1"; with no arguments only the name
    // and a blank remain.
    return QString::fromLatin1(procedure) + QLatin1Char(' ') + arguments.join(QStringLiteral(", "));
}

// A tag handed on as written; only a number or nothing may travel into a call.
const QString &written(const QString &tag)
{
    // The check comes before the tag is joined into the text, so a refused tag ends the caller
    // through raiseError and no call string is returned.
    if (!SqlDialect::isProcedureArgument(tag))
        raiseError(ErrNo::TypeMismatch, QStringLiteral("The choice's tag '%1' is not a number.").arg(tag));
    return tag;
}

} // namespace

QString FillingTypesCall(int32_t productConcept, int32_t language)
{
    return call("sp_get_filling_types", {QString::number(productConcept), QString::number(language)});
}

QString ProfileTypesCall(int32_t productConcept, int32_t language, const QString &fillingTag)
{
    return call("sp_get_profile_types", {QString::number(productConcept), QString::number(language), written(fillingTag)});
}

QString DividerTypesCall(int32_t productConcept, const QString &fillingTag, const QString &profileTag)
{
    return call("sp_get_divider_types", {QString::number(productConcept), written(fillingTag), written(profileTag)});
}

QString DoorTypesCall(int32_t productConcept, int32_t language, const QString &profileTag, const QString &fillingTag,
                      const QString &dividerTag, const QString &separateTag)
{
    // Every tag is read before the call is made, so a bad one makes no call.
    const int16_t profile = TagNumber(profileTag);
    const int16_t filling = TagNumber(fillingTag);
    const int16_t divider = TagNumber(dividerTag);
    const int16_t separate = TagNumber(separateTag);
    return call("sp_get_door_types", {QString::number(productConcept), QString::number(language), QString::number(profile),
                                      QString::number(filling), QString::number(divider), QString::number(separate)});
}

int16_t TagNumber(const QString &tag)
{
    if (tag.isEmpty())
        return 0;
    return Conv::toInteger(QVariant(tag));
}

QString DividerCaption(int32_t fillings, const QString &none)
{
    // Three fillings per door give "2"; widening to qint64 keeps the subtraction from overflowing
    // at the smallest int32.
    return fillings == 1 ? none : QString::number(qint64(fillings) - 1);
}

QString StyleCaption(const QString &name)
{
    constexpr qsizetype Longest = 14;
    return QStringLiteral("  ") + (name.size() > Longest ? name.left(Longest) + QStringLiteral("...") : name);
}

GroupLayout LayOutGroup(const std::vector<Option> &rows, int places, bool dontKnowFirst, const QString &dontKnow)
{
    GroupLayout layout;
    const Option unknown{dontKnow, DontKnowTag};
    // Example: 8 rows into 7 places leave room for 6, so 6 rows are shown and ignoredRows is 2;
    // "don't know" takes place 6, which is selected. With one place or fewer, only "don't know" is
    // shown.
    const size_t room = places > 1 ? size_t(places - 1) : 0;
    const size_t taken = std::min(rows.size(), room);
    layout.ignoredRows = int(rows.size() - taken);
    if (dontKnowFirst)
        layout.shown.push_back(unknown);
    layout.shown.insert(layout.shown.end(), rows.begin(), rows.begin() + qsizetype(taken));
    if (!dontKnowFirst)
        layout.shown.push_back(unknown);
    layout.selected = dontKnowFirst ? 0 : int(taken);
    return layout;
}

} // namespace DoorChooser
