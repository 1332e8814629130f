#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The rows of the wizard's summary step, from the wizard's values, without a window.
namespace WizardSummary {

// One row of the summary list: the translated key (empty for a row that continues the one above)
// and its value.
struct Row
{
    QString header;
    QString value;

    bool operator==(const Row &) const = default;
};

// What the summary shows: the wizard's layout, door set and boxes, the texts as typed.
struct Values
{
    int16_t layout = 0; // -1 for folding doors
    int16_t overlap = 0;
    int32_t environmentIndex = 0;
    int16_t productConcept = 1;

    int32_t style = 0;
    int32_t numDoors = 0;
    int32_t profile = 0;
    int32_t numFillings = 0;
    int32_t panel = 0;
    int32_t lighting = 0;
    // One of the lighting items has a priced article: the lighting row is shown.
    bool lightingPriced = false;
    QString lightColour;
    bool positionStop = false;

    QString height;
    QString ceiling;
    QString width[3];
    QString totalWidth;
    QString depth[3];
    QString setbackLeft[3];
    QString setbackRight[3];
    QString interiorModel;
    QString wallType;
    // The caption of the chosen environment's place (places 0 to 8).
    QString environmentCaption;
};

// The texts the rows take from the language and the catalogue. A look-up may raise; the rows
// handed out before it stay handed out.
struct Lookups
{
    std::function<QString(const QString &key)> translate;
    std::function<QString(int32_t articleId)> articleDesc;
    std::function<QString(int32_t materialId)> materialDesc;
    std::function<QString(int32_t itemId)> itemText;
    std::function<QString(int16_t dividers)> dividerText;
};

// The door layouts: the layouts with door rows in the summary.
constexpr bool hasDoorRows(int16_t layout) { return layout >= 1 && layout <= 4; }

// The dividers' text: `none` for 0, else the number.
QString DividerText(int16_t dividers, const QString &none);

// Hands `add` the summary's rows in their order, one at a time, each as soon as it is known. No
// lighting (id 0) reads "NONE_SING" as the lighting list has it; folding doors, which skip the room
// step, get no room row.
void AppendRows(const Values &values, const Lookups &lookups, const std::function<void(const Row &)> &add);

} // namespace WizardSummary
