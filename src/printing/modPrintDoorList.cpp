#include "modPrint.h"

#include "CDBArticle.h"
#include "CDBMaterial.h"
#include "CatalogueLists.h"
#include "MoneyFormat.h"
#include "SornProject.h"

namespace modPrint {

namespace {

// "colour material-type" of the article's first material; empty without article or material.
QString firstMaterialText(const std::shared_ptr<CDBArticle> &article)
{
    if (!article)
        return QString();
    const auto material = article->GetFirstMaterial();
    return material ? material->gColorDesc + u' ' + material->gMatDesc : QString();
}

} // namespace

void PrintDoorList(SornProject &project)
{
    PrintState &state = State();
    SetupColumns();
    NewPage(project, Translated(BrandKey(QStringLiteral("PRINT_TITLE_5"))));
    if (state.stop)
        return;

    const int16_t left = state.leftColumn;
    const int16_t right = state.rightColumn;
    SetFont(QStringLiteral("Helvetica"), 11, true);
    PrintRule(2200);
    PrintText(left, 2350, Translated(QStringLiteral("PRINT_DOOR_LIST")), 9999);
    PrintRule(2700);

    const int16_t y0 = 3200;
    state.currentY = y0;
    const double h = state.lineHeight;
    PrintText(left, Twip(y0), Translated(QStringLiteral("PRINT_DOOR_TYPE")), 9999);
    PrintText(left, Twip(y0 + h), Translated(QStringLiteral("PRINT_DOOR_PROFILE")), 9999);
    PrintText(left, Twip(y0 + 2 * h), Translated(QStringLiteral("PRINT_DOOR_DIVIDERS")), 9999);
    PrintText(right, Twip(y0), Translated(QStringLiteral("PRINT_DOOR_WIDTH")), 9999);
    PrintText(right, Twip(y0 + h), Translated(QStringLiteral("PRINT_DOOR_HEIGHT")), 9999);
    PrintText(right, Twip(y0 + 2 * h), Translated(QStringLiteral("PRINT_DOOR_OVERLAP")), 9999);

    SetFont(QStringLiteral("Times"), 12, false);
    const double t = state.lineHeight;
    const int16_t rightValue = Conv::toInteger(right + 2000);
    const int16_t leftValue = Conv::toInteger(left + 2000);
    PrintText(rightValue, Twip(y0), QString::number(project.DoorWidth()), 9999);
    PrintText(rightValue, Twip(y0 + t), QString::number(project.Height()), 9999);
    PrintText(rightValue, Twip(y0 + 2 * t), QString::number(project.Overlap), 9999);
    const CDoorContainer &doors = *project.gDoors();
    PrintText(leftValue, Twip(y0 + 2 * t), Conv::str(int32_t(doors.NumFillings() - 1)), 9999);

    if (const auto type = gDBArticles().items(doors.Style())) {
        PrintText(leftValue, y0, type->gDesc, 9999);
        state.currentY = Twip(y0 + t);
        if (const QString profile = firstMaterialText(gDBArticles().items(doors.gProfile)); !profile.isEmpty())
            PrintText(leftValue, state.currentY, profile, 9999);
        state.currentY = Twip(state.currentY + 3 * t);

        SetFont(QStringLiteral("Helvetica"), 11, true);
        PrintText(left, state.currentY, Translated(QStringLiteral("TENDER_NAME")), 9999);
        PrintText(Conv::toInteger(left + 3000), state.currentY, Translated(QStringLiteral("TENDER_ART_NO")), 9999);
        PrintTextRight(state.priceColumn, state.currentY, Translated(QStringLiteral("TENDER_PRICE")));
        AdvanceLines(1);

        for (int32_t i = 0; i < doors.NumDoors(); ++i) {
            if (const auto door = doors.gDoors.items(i)) {
                SetFont(QStringLiteral("Times"), 12, false);
                PrintText(left, state.currentY,
                          Translated(QStringLiteral("PRINT_DOOR")) + u' ' + QString::number(i + 1), 9999);
                if (const auto article = gDBArticles().items(door->gArtId)) {
                    PrintText(Conv::toInteger(left + 3000), state.currentY, article->gArticleId, 9999);
                    // The door's catalogue price as stored: no divisor, no factor.
                    PrintTextRight(state.priceColumn, state.currentY, MoneyFormat::format(article->gPrice));
                    AdvanceLines(1);
                    for (int32_t j = 0; j < doors.NumFillings(); ++j) {
                        if (const auto filling = door->gFillings.items(j)) {
                            SetFont(QStringLiteral("Helvetica"), 8, true);
                            PrintText(Conv::toInteger(left + 500), state.currentY,
                                      Translated(QStringLiteral("PRINT_DOOR_FILLING")) + u' '
                                          + QString::number(j + 1) + u':',
                                      9999);
                            if (const QString text = firstMaterialText(gDBArticles().items(filling->gId));
                                !text.isEmpty()) {
                                SetFont(QStringLiteral("Times"), 8, false);
                                PrintText(leftValue, state.currentY, text, 9999);
                            }
                        }
                        AdvanceLines(0.8);
                    }
                }
            }
            AdvanceLines(1);
        }
    }
    PrintPageFooter(project);
}

} // namespace modPrint
