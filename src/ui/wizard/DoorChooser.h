#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The door chooser's rules without a window: the catalogue calls that narrow the styles, the
// captions, and how a group's options are laid out from the catalogue's rows.
namespace DoorChooser {

// Options of each group and places of the style row.
constexpr int FillingPlaces = 7;
constexpr int ProfilePlaces = 5;
constexpr int DividerPlaces = 6;
constexpr int SeparatePlaces = 2;
constexpr int StylePlaces = 8;

// The tag of a "don't know" option.
inline const QString DontKnowTag = QStringLiteral("0");

// The calls, each "name arg, arg, ...". The middle two pass the tags as they are written (an
// empty tag stays empty); a tag that is neither empty nor a decimal number raises error 13, so no
// other text reaches a call. The styles' call reads each tag as a 16-bit number (TagNumber).
QString FillingTypesCall(int32_t productConcept, int32_t language);
QString ProfileTypesCall(int32_t productConcept, int32_t language, const QString &fillingTag);
QString DividerTypesCall(int32_t productConcept, const QString &fillingTag, const QString &profileTag);
QString DoorTypesCall(int32_t productConcept, int32_t language, const QString &profileTag, const QString &fillingTag,
                      const QString &dividerTag, const QString &separateTag);

// A tag as a 16-bit number: empty reads 0; halves round to even; a text that is no number raises
// 13, one out of range 6.
int16_t TagNumber(const QString &tag);

// The caption of a divider row: `none` for one filling per door, else the number of dividers.
QString DividerCaption(int32_t fillings, const QString &none);

// The caption of a style: two blanks and the name, cut to its first 14 characters and "..." when
// longer than 14.
QString StyleCaption(const QString &name);

// One option as a fill leaves it: shown and enabled with this caption and tag.
struct Option
{
    QString caption;
    QString tag;
};

// What a fill makes of a group of `places` options: the shown options from place 0 (the rest are
// hidden and disabled), the place to select, and how many rows found no place.
struct GroupLayout
{
    std::vector<Option> shown;
    int selected = 0;
    int ignoredRows = 0;
};

// The rows in order, with a "don't know" option (caption `dontKnow`, tag "0") after them, or
// before them at place 0 when `dontKnowFirst`; "don't know" is selected. The rows take at most
// places − 1 options.
GroupLayout LayOutGroup(const std::vector<Option> &rows, int places, bool dontKnowFirst, const QString &dontKnow);

} // namespace DoorChooser
