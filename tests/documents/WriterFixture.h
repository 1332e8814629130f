#pragma once

// The project of the golden file: two views, a shelf with children of every kind the writer
// tells apart, a basket, two accessories, a sparse door set and texts that need escaping.

#include "CArticle.h"
#include "CDoor.h"
#include "CFilling.h"
#include "DocumentFixture.h"

namespace WriterFixture {

constexpr int32_t Shelf = 102;
constexpr int32_t Bracket = 172;  // linked by the catalogue, not stored with its parent
constexpr int32_t Feet = 93;      // stored with its parent
constexpr int32_t Unknown = 9999; // not in the catalogue: stored

inline std::shared_ptr<CArticle> accessory(int32_t id, const QString &number, int32_t amount, float cut)
{
    auto line = std::make_shared<CArticle>();
    line->gId = id;
    line->gArticleId = number;
    line->gAmount = amount;
    line->gCutoffLength = cut;
    return line;
}

inline std::shared_ptr<SornProject> project()
{
    auto p = DocumentFixture::project(2);
    gProject() = p;
    p->Name = QStringLiteral("Hall & <Bedroom>");
    p->gInteriorModel = 1;
    p->gWallType = 6;
    p->gColorTheme = 2;
    p->Sidebars = 3;
    p->SidebarColor = 41;
    p->Overlap = 50;
    p->c_Company = QStringLiteral("Sorn & Co");
    p->c_Cust_Name = QStringLiteral("\u00c5sa \"Q\" \u00d6berg");
    p->c_Other = QStringLiteral("line one\nline two");
    p->c_Salesman = QStringLiteral("Bo");
    p->c_ExtraText = QStringLiteral("Mounting");
    p->c_DeliveryAdrIsCustomer = 1;
    p->LetRebate(1, 10);
    p->Showtax = 1;
    p->gViews[0]->gSetbackLeft = 35;

    auto shelf = DocumentFixture::node(Shelf, {12.5f, 1000, 0}, {600, 20, 400});
    auto bracket = DocumentFixture::node(Bracket, {20, 980, 0}, {20, 20, 300});
    bracket->gLinked = true;
    bracket->gChilds.push_back(DocumentFixture::node(Feet, {20, 960, 0}, {30, 20, 30})); // skipped with it
    auto feet = DocumentFixture::node(Feet, {12.5f, 970, 0}, {30, 30, 30});
    feet->gLinked = true;
    shelf->gChilds = {bracket, feet, DocumentFixture::node(Unknown, {300, 1000, 0}, {10, 10, 10})};
    p->AddItem(shelf);

    p->CurrentView = 1;
    auto basket = DocumentFixture::node(110, {600, 300, 0}, {800, 200, 400}, 2);
    basket->gName = QStringLiteral("Basket");
    p->AddItem(basket);
    p->CurrentView = 0;

    p->gAccessories = {accessory(6000, QStringLiteral("H-5"), 2, 0), accessory(6014, QStringLiteral("LED"), 1, 1500)};

    CDoorContainer &doors = *p->gDoors();
    doors.LetStyle(3253);
    doors.gProfile = 3300;
    doors.gType = 12;
    doors.LetNumDoors(3);
    doors.LetNumFillings(3);
    auto first = std::make_shared<CDoor>();
    for (int32_t slot = 0; slot < 3; ++slot) {
        auto filling = std::make_shared<CFilling>();
        filling->gId = 3313;
        first->gFillings.setItems(slot, filling);
    }
    auto third = std::make_shared<CDoor>();
    auto filling = std::make_shared<CFilling>();
    filling->gId = 3314;
    third->gFillings.setItems(1, filling);
    doors.gDoors.setItems(0, first);
    doors.gDoors.setItems(2, third);
    return p;
}

} // namespace WriterFixture
