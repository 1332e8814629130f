// The project XML file: writer and reader. The format code knows nothing of the catalogue, the
// windows or files; ExportDocument and ImportDocument (CSornDocument.cpp) put it on files.

#include "CSornDocument.h"

#include "DocumentBounds.h"
#include "DocumentNumbers.h"
#include "SornError.h"
#include "XmlElements.h"

#include <pugixml.hpp>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool named(const pugi::xml_node &node, const char *name) { return std::strcmp(node.name(), name) == 0; }

// One leaf element of a record: its name and the member it holds (a whole number, a text, or one
// axis of a vector). Tables of these give each record's elements in the order they are written.
template <typename Record>
struct Field
{
    const char *name;
    int32_t Record::*whole = nullptr;
    QString Record::*text = nullptr;
    AxisVector Record::*axes = nullptr;
    int axis = 0;
    bool written = true; // false: read, never written
};

using DocumentField = Field<CSornDocument>;
using ItemField = Field<CEDItem>;
using DoorsField = Field<CEDDoorContainer>;

const DocumentField ProjectFields[] = {
    {"ProjectId", &CSornDocument::gProjectId},
    {"Name", nullptr, &CSornDocument::gName},
    {"InteriorModel", &CSornDocument::gInteriorModel},
    {"WallType", &CSornDocument::gWallType},
    {"ColorTheme", &CSornDocument::gColorTheme},
    {"Height", &CSornDocument::gHeight},
    {"CeilingHeight", &CSornDocument::gCeilingHeight},
    {"TotalWidth", &CSornDocument::gTotalWidth},
    {"NumViews", &CSornDocument::gNumViews},
    {"SideBars", &CSornDocument::gSideBars},
    {"SideBarColor", &CSornDocument::gSideBarColor},
    {"Overlap", &CSornDocument::gOverlap},
};

const DocumentField CustomerFields[] = {
    {"Company", nullptr, &CSornDocument::gCompany},
    {"ResAdress", nullptr, &CSornDocument::gResAdress},
    {"ResCity", nullptr, &CSornDocument::gResCity},
    {"ResZip", nullptr, &CSornDocument::gResZip},
    {"CompPhone", nullptr, &CSornDocument::gCompPhone},
    {"CompFax", nullptr, &CSornDocument::gCompFax},
    {"Salesman", nullptr, &CSornDocument::gSalesman},
    {"OrderDate", nullptr, &CSornDocument::gOrderDate},
    {"DeliveryDate", nullptr, &CSornDocument::gDeliveryDate},
    {"CustName", nullptr, &CSornDocument::gCustName},
    {"CustPhone", nullptr, &CSornDocument::gCustPhone},
    {"CustPhoneDay", nullptr, &CSornDocument::gCustPhoneDay},
    {"GoodsAddress", nullptr, &CSornDocument::gGoodsAddress},
    {"GoodsAddressLine2", nullptr, &CSornDocument::gGoodsAddressLine2},
    {"GoodsAddressCity", nullptr, &CSornDocument::gGoodsAddressCity},
    {"GoodsAddressZip", nullptr, &CSornDocument::gGoodsAddressZip},
    {"GoodsAddressAdditional", nullptr, &CSornDocument::gGoodsAddressAdditional},
    {"GoodsMark", nullptr, &CSornDocument::gGoodsMark},
    {"Other", nullptr, &CSornDocument::gOther},
    {"ExtraText", nullptr, &CSornDocument::gExtraText},
    {"ExtraCost", nullptr, &CSornDocument::gExtraCost},
    {"ShowTax", nullptr, &CSornDocument::gShowTax},
    {"VisaRabatt", nullptr, &CSornDocument::gShowRabatt},
    {"Rabatt1", nullptr, &CSornDocument::gRebate1},
    {"Rabatt2", nullptr, &CSornDocument::gRebate2},
    {"Rabatt3", nullptr, &CSornDocument::gRebate3},
    {"Rabatt4", nullptr, &CSornDocument::gRebate4},
    {"Conditions", nullptr, &CSornDocument::gConditions},
    {"DtValidity", nullptr, &CSornDocument::gDtValidity},
    {"OrderNo", nullptr, &CSornDocument::gOrderNo},
    {"CustNo", nullptr, &CSornDocument::gCustNo},
    {"BatchOrderNo", nullptr, &CSornDocument::gBatchOrderNo},
    {"DeliveryAddrIsCustomer", &CSornDocument::gDeliveryAddrIsCustomer},
    {"CustAddress", nullptr, &CSornDocument::gCustAddress, nullptr, 0, false},
};

const ItemField ItemFields[] = {
    {"Id", &CEDItem::gId},
    {"MatId", &CEDItem::gMatId},
    {"Pos-X", nullptr, nullptr, &CEDItem::gV, 1},
    {"Pos-Y", nullptr, nullptr, &CEDItem::gV, 2},
    {"Pos-Z", nullptr, nullptr, &CEDItem::gV, 3},
    {"Size-X", nullptr, nullptr, &CEDItem::gCV, 1},
    {"Size-Y", nullptr, nullptr, &CEDItem::gCV, 2},
    {"Size-Z", nullptr, nullptr, &CEDItem::gCV, 3},
    {"Linked", &CEDItem::gLinked},
    {"DrawingId", &CEDItem::gDrawingId},
    {"MeshId", &CEDItem::gMeshId},
    {"ModuleType", &CEDItem::gModuleType},
    {"ModuleId", &CEDItem::gModuleId},
    {"Name", nullptr, &CEDItem::gName},
    {"Description", nullptr, &CEDItem::gDescription},
    {"ShowObjectId", &CEDItem::gShowObjectId},
    {"TrueObjectId", &CEDItem::gTrueObjectId},
    {"UniqueId", &CEDItem::gUniqueId},
};

// FoldingDoorMaterial follows the older elements, so readers that pass over unknown elements
// read the files as before.
const DoorsField DoorsFields[] = {
    {"Wall", &CEDDoorContainer::gWall},
    {"Profile", &CEDDoorContainer::gProfile},
    {"NumFillings", &CEDDoorContainer::gNumFillings},
    {"NumDoors", &CEDDoorContainer::gNumDoors},
    {"Floor", &CEDDoorContainer::gFloor},
    {"Style", &CEDDoorContainer::gStyle},
    {"Type", &CEDDoorContainer::gType},
    {"Lighting", &CEDDoorContainer::gLighting},
    {"LightColor", &CEDDoorContainer::gLightColor},
    {"LightQty", &CEDDoorContainer::gLightQty},
    {"PositionStopQty", &CEDDoorContainer::gPositionStopQty},
    {"FoldingDoorMaterial", &CEDDoorContainer::gFoldingDoorMaterial},
};

// --- Writing -----------------------------------------------------------------------------------

class ByteWriter : public pugi::xml_writer
{
public:
    ByteWriter() { bytes.reserve(64 * 1024); }
    QByteArray bytes;
    void write(const void *data, size_t size) override { bytes.append(static_cast<const char *>(data), qsizetype(size)); }
};

void leaf(pugi::xml_node &parent, const char *name, const char *value, size_t size)
{
    pugi::xml_node element = parent.append_child(name);
    if (size > 0)
        element.append_child(pugi::node_pcdata).set_value(value, size);
}

void leafWhole(pugi::xml_node &parent, const char *name, int32_t value)
{
    char text[DocumentNumber::BufferSize];
    leaf(parent, name, text, size_t(DocumentNumber::writeLong(value, text)));
}

void leafDecimal(pugi::xml_node &parent, const char *name, float value)
{
    char text[DocumentNumber::BufferSize];
    leaf(parent, name, text, size_t(DocumentNumber::writeSingle(value, text)));
}

// Line ends become LF, as every XML reader hands them back.
void leafText(pugi::xml_node &parent, const char *name, const QString &value)
{
    QByteArray text = value.toUtf8();
    if (text.contains('\r')) {
        text.replace("\r\n", "\n");
        text.replace('\r', '\n');
    }
    leaf(parent, name, text.constData(), size_t(text.size()));
}

template <typename Record, size_t N>
void writeFields(pugi::xml_node &parent, const Record &record, const Field<Record> (&fields)[N])
{
    for (const Field<Record> &field : fields) {
        if (!field.written)
            continue;
        if (field.whole)
            leafWhole(parent, field.name, record.*field.whole);
        else if (field.text)
            leafText(parent, field.name, record.*field.text);
        else
            leafDecimal(parent, field.name, (record.*field.axes)[field.axis]);
    }
}

// --- Reading -----------------------------------------------------------------------------------

// The character data of an element (text and CDATA, nested elements' included), untrimmed.
std::string_view textOf(const pugi::xml_node &element, std::string &scratch)
{
    const pugi::xml_node first = element.first_child();
    if (!first)
        return {};
    const auto isText = [](const pugi::xml_node &node) {
        return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
    };
    if (isText(first) && !first.next_sibling())
        return first.value();
    scratch.clear();
    pugi::xml_node node = first;
    while (node) {
        if (isText(node))
            scratch += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling())
            node = node.parent();
        if (node == element)
            break;
        node = node.next_sibling();
    }
    return scratch;
}

QString textValue(const pugi::xml_node &element, std::string &scratch)
{
    const std::string_view text = textOf(element, scratch);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

int32_t wholeValue(const pugi::xml_node &element, std::string &scratch)
{
    return DocumentNumber::toLong(textOf(element, scratch), element.name());
}

float decimalValue(const pugi::xml_node &element, std::string &scratch)
{
    return DocumentNumber::toSingle(textOf(element, scratch), element.name());
}

// Sets the field the element names; false when no field of the table has its name. The search
// starts at `next`, the field after the one found last, so a file in the written order costs one
// comparison an element.
template <typename Record, size_t N>
bool readField(const pugi::xml_node &element, Record &record, const Field<Record> (&fields)[N], std::string &scratch,
               size_t &next)
{
    for (size_t tried = 0; tried < N; ++tried) {
        const size_t index = (next + tried) % N;
        const Field<Record> &field = fields[index];
        if (!named(element, field.name))
            continue;
        if (field.whole)
            record.*field.whole = wholeValue(element, scratch);
        else if (field.text)
            record.*field.text = textValue(element, scratch);
        else
            (record.*field.axes)[field.axis] = decimalValue(element, scratch);
        next = index + 1;
        return true;
    }
    return false;
}

template <typename Visit>
void forEachElement(const pugi::xml_node &parent, Visit visit)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            visit(child);
}

[[noreturn]] void structureError(const QString &text) { raiseError(SornError::OwnError, text); }

// The first `Document` element in document order (none when there is none); elements nested
// deeper than the bound are refused wherever they lie.
pugi::xml_node firstDocumentElement(const pugi::xml_document &dom)
{
    return XmlElements::firstNamed<1>(dom, {"Document"})[0];
}

} // namespace

// --- Writer ------------------------------------------------------------------------------------

QByteArray CSornDocument::toXml(const ChildFilter &keepChild) const
{
    int32_t step = 1;
    return writeXml(keepChild, step);
}

QByteArray CSornDocument::writeXml(const ChildFilter &keepChild, int32_t &step) const
{
    step = 1;
    pugi::xml_document dom;
    step = 2;
    pugi::xml_node declaration = dom.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    step = 3;
    pugi::xml_node document = dom.append_child("Document");
    step = 4;
    pugi::xml_node project = document.append_child("Project");
    writeFields(project, *this, ProjectFields);
    step = 5;
    pugi::xml_node customer = document.append_child("CustomerInfo");
    writeFields(customer, *this, CustomerFields);
    step = 6;
    for (const CEDView &view : mViews)
        ExportView(document, view, keepChild);
    step = 7;
    for (const CEDArticle &accessory : gAccessories)
        ExportAccessory(document, accessory);
    step = 8;
    ExportDoors(document, gDoors);

    ByteWriter writer;
    dom.save(writer, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_no_empty_element_tags,
             pugi::encoding_utf8);
    return writer.bytes;
}

void CSornDocument::ExportView(pugi::xml_node &document, const CEDView &view, const ChildFilter &keepChild) const
{
    pugi::xml_node element = document.append_child("View");
    pugi::xml_node properties = element.append_child("Properties");
    leafWhole(properties, "Width", view.gWidth);
    leafWhole(properties, "Depth", view.gDepth);
    leafDecimal(properties, "SpacingLeft", view.gSpacingLeft);
    leafDecimal(properties, "SpacingRight", view.gSpacingRight);
    for (const CEDItem &item : view.gItems)
        ExportItem(element, item, keepChild);
}

void CSornDocument::ExportItem(pugi::xml_node &parent, const CEDItem &item, const ChildFilter &keepChild) const
{
    pugi::xml_node element = parent.append_child("Item");
    writeFields(element, item, ItemFields);
    // A rejected child is left out with everything below it.
    for (const CEDItem &child : item.gChilds)
        if (keepChild(child))
            ExportItem(element, child, keepChild);
}

void CSornDocument::ExportAccessory(pugi::xml_node &document, const CEDArticle &accessory) const
{
    pugi::xml_node element = document.append_child("Accessory");
    leafWhole(element, "Id", accessory.gId);
    leafText(element, "ArticleId", accessory.gArticleId);
    leafWhole(element, "Amount", accessory.gAmount);
    leafDecimal(element, "CutoffLength", accessory.gCutoffLength);
}

void CSornDocument::ExportDoors(pugi::xml_node &document, const CEDDoorContainer &doors) const
{
    pugi::xml_node element = document.append_child("Doors");
    writeFields(element, doors, DoorsFields);
    for (const CEDDoor &door : doors.gDoors)
        ExportDoor(element, door);
}

void CSornDocument::ExportDoor(pugi::xml_node &doors, const CEDDoor &door) const
{
    pugi::xml_node element = doors.append_child("Door");
    leafWhole(element, "Index", door.gIndex);
    for (const CEDFilling &filling : door.gFillings)
        ExportFilling(element, filling);
}

void CSornDocument::ExportFilling(pugi::xml_node &door, const CEDFilling &filling) const
{
    pugi::xml_node element = door.append_child("Filling");
    leafWhole(element, "Index", filling.gIndex);
    leafWhole(element, "Id", filling.gId);
}

// --- Reader ------------------------------------------------------------------------------------

void CSornDocument::readXml(const QByteArray &bytes)
{
    pugi::xml_document dom;
    // Default parsing keeps a text of blanks; no document type is processed.
    const pugi::xml_parse_result parsed =
        dom.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed)
        structureError(QStringLiteral("The project file is not well-formed XML: %1 at offset %2.")
                           .arg(QString::fromUtf8(parsed.description()))
                           .arg(parsed.offset));
    const pugi::xml_node document = firstDocumentElement(dom);
    if (!document)
        structureError(QStringLiteral("The project file holds no Document element."));

    forEachElement(document, [this](const pugi::xml_node &element) {
        if (named(element, "Project"))
            ImportProject(element);
        else if (named(element, "CustomerInfo"))
            ImportCustomerInfo(element);
        else if (named(element, "View"))
            ImportView(element);
        else if (named(element, "Doors"))
            ImportDoors(element, gDoors);
        else if (named(element, "Accessory"))
            ImportAccessory(element);
    });
}

void CSornDocument::ImportProject(const pugi::xml_node &element)
{
    std::string scratch;
    size_t next = 0;
    forEachElement(element, [&](const pugi::xml_node &child) { readField(child, *this, ProjectFields, scratch, next); });
}

void CSornDocument::ImportCustomerInfo(const pugi::xml_node &element)
{
    std::string scratch;
    size_t next = 0;
    forEachElement(element, [&](const pugi::xml_node &child) { readField(child, *this, CustomerFields, scratch, next); });
}

void CSornDocument::ImportView(const pugi::xml_node &element)
{
    // Each Properties element starts a view; the items after it belong to it.
    std::optional<size_t> current;
    forEachElement(element, [&](const pugi::xml_node &child) {
        if (named(child, "Properties")) {
            mViews.emplace_back();
            current = mViews.size() - 1;
            ImportViewProperties(child, mViews.back());
        } else if (named(child, "Item")) {
            if (!current)
                structureError(QStringLiteral("An Item comes before the Properties of its View."));
            ImportItem(child, mViews[*current], nullptr, 1);
        }
    });
}

void CSornDocument::ImportViewProperties(const pugi::xml_node &element, CEDView &view)
{
    std::string scratch;
    forEachElement(element, [&](const pugi::xml_node &child) {
        if (named(child, "Width"))
            view.gWidth = wholeValue(child, scratch);
        else if (named(child, "Depth"))
            view.gDepth = wholeValue(child, scratch);
        else if (named(child, "SpacingLeft"))
            view.gSpacingLeft = decimalValue(child, scratch);
        else if (named(child, "SpacingRight"))
            view.gSpacingRight = decimalValue(child, scratch);
    });
}

void CSornDocument::ImportItem(const pugi::xml_node &element, CEDView &view, CEDItem *parent, int level)
{
    if (level > MaxItemTreeDepth)
        structureError(QStringLiteral("Item is nested %1 levels deep; at most %2 are read.").arg(level).arg(MaxItemTreeDepth));
    std::vector<CEDItem> &siblings = parent ? parent->gChilds : view.gItems;
    siblings.emplace_back();
    // Stays valid: below, only this item's own children are appended.
    CEDItem &item = siblings.back();
    std::string scratch;
    size_t next = 0;
    forEachElement(element, [&](const pugi::xml_node &child) {
        if (!readField(child, item, ItemFields, scratch, next) && named(child, "Item"))
            ImportItem(child, view, &item, level + 1);
    });
}

void CSornDocument::ImportAccessory(const pugi::xml_node &element)
{
    CEDArticle accessory;
    std::string scratch;
    forEachElement(element, [&](const pugi::xml_node &child) {
        if (named(child, "ArticleId"))
            accessory.gArticleId = textValue(child, scratch);
        else if (named(child, "Id"))
            accessory.gId = wholeValue(child, scratch);
        else if (named(child, "Amount"))
            accessory.gAmount = wholeValue(child, scratch);
        else if (named(child, "CutoffLength"))
            accessory.gCutoffLength = decimalValue(child, scratch);
    });
    gAccessories.push_back(accessory);
}

void CSornDocument::ImportDoors(const pugi::xml_node &element, CEDDoorContainer &doors)
{
    std::string scratch;
    size_t next = 0;
    forEachElement(element, [&](const pugi::xml_node &child) {
        if (!readField(child, doors, DoorsFields, scratch, next) && named(child, "Door"))
            ImportDoor(child, doors);
    });
}

void CSornDocument::ImportDoor(const pugi::xml_node &element, CEDDoorContainer &doors)
{
    CEDDoor door;
    std::string scratch;
    forEachElement(element, [&](const pugi::xml_node &child) {
        if (named(child, "Index"))
            door.gIndex = wholeValue(child, scratch);
        else if (named(child, "Filling"))
            ImportFilling(child, door);
    });
    doors.gDoors.push_back(std::move(door));
}

void CSornDocument::ImportFilling(const pugi::xml_node &element, CEDDoor &door)
{
    CEDFilling filling;
    std::string scratch;
    forEachElement(element, [&](const pugi::xml_node &child) {
        if (named(child, "Index"))
            filling.gIndex = wholeValue(child, scratch);
        else if (named(child, "Id"))
            filling.gId = wholeValue(child, scratch);
    });
    door.gFillings.push_back(filling);
}
