// Colour theme change: every item that may change its material takes the theme's colour.

#include "SornProject.h"

#include "COptIntersect.h"
#include "CatalogueLists.h"
#include "CatalogueLookups.h"
#include "MessageService.h"
#include "SornError.h"
#include "TextTranslator.h"
#include "modMain.h"

void SornProject::ChangeCT(int32_t themeId)
{
    bool someInvalid = false;
    // The list as the last rebuild left it; the rebuild at the end makes a new one.
    const ItemList items = gItemList;
    for (const auto &item : items) {
        const auto definition = gDBItems().items(item->gId);
        if (!definition || definition->gLockMaterials != 0)
            continue;
        bool found = false;
        item->gMatId = modMain::GetColorThemeMaterial(item->gId, themeId, item->gMatId, found);
        if (!definition->gArticles.empty() && item->gMatId != -1 && !found)
            someInvalid = true;
        for (const auto &rule : item->gOptIntersect) {
            if (!rule || !rule->gItemDef)
                raiseError(ErrNo::ObjectNotSet);
            bool templateFound = false;
            rule->gItemDef->gMatId =
                modMain::GetColorThemeMaterial(rule->gItemDef->gId, themeId, item->gMatId, templateFound);
        }
    }

    if (someInvalid) {
        TextTranslator &language = TextTranslator::installed();
        Msg::box(language.TranslateControl(QStringLiteral("ITEMS_INVALID_FOR_CT")), Msg::OkOnly,
                 language.TranslateControl(QStringLiteral("TITLE") + QString::number(gProductConcept())));
    }

    RebuildArticlesList();
}
