// The project XML file: writer and reader. The format code knows nothing of the catalogue, the
// windows or files; ExportDocument and ImportDocument (CSornDocument.cpp) put it on files.

#include "CSornDocument.h"

#include "DocumentBounds.h"
#include "DocumentNumbers.h"
#include "SornError.h"
#include "XmlElements.h"

#include <QStringDecoder>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Whether an element's name is `expected`; most names differ in their first byte.
bool named(const char *name, std::string_view expected)
{
    for (const char c : expected)
        if (*name++ != c)
            return false;
    return *name == 0;
}

// One leaf element of a record: its name and the member it holds (a whole number, a text, one
// axis of a vector or a decimal). Tables of these give each record's elements in the order they
// are written; the reader takes them in any order.
template <typename Record>
struct Field
{
    std::string_view name;
    int32_t Record::*whole = nullptr;
    QString Record::*text = nullptr;
    AxisVector Record::*axes = nullptr;
    int axis = 0;
    bool written = true; // false: read, never written
    float Record::*single = nullptr;
};

using DocumentField = Field<CSornDocument>;
using ItemField = Field<CEDItem>;
using DoorsField = Field<CEDDoorContainer>;

const Field<CEDView> PropertiesFields[] = {
    {"Width", &CEDView::gWidth},
    {"Depth", &CEDView::gDepth},
    {.name = "SpacingLeft", .single = &CEDView::gSpacingLeft},
    {.name = "SpacingRight", .single = &CEDView::gSpacingRight},
};

const Field<CEDArticle> AccessoryFields[] = {
    {"Id", &CEDArticle::gId},
    {"ArticleId", nullptr, &CEDArticle::gArticleId},
    {"Amount", &CEDArticle::gAmount},
    {.name = "CutoffLength", .single = &CEDArticle::gCutoffLength},
};

const Field<CEDDoor> DoorFields[] = {
    {"Index", &CEDDoor::gIndex},
};

const Field<CEDFilling> FillingFields[] = {
    {"Index", &CEDFilling::gIndex},
    {"Id", &CEDFilling::gId},
};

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

} // namespace

// --- Writing -----------------------------------------------------------------------------------

// The file's bytes, written as they are made: elements only, no whitespace between them, empty
// elements as a start and an end tag. Texts are escaped as the XML library's own writer does,
// so the files stay the same whichever writes them: "&", "<" and ">" as entities, control
// characters other than tab and line feed as "&#NN;", a text ending at its first NUL. Line ends
// become LF, as every XML reader hands them back.
class ProjectXmlWriter
{
public:
    // Starts with room for `expected` bytes.
    explicit ProjectXmlWriter(qsizetype expected) { grow(expected); }

    // The bytes written; the writer is empty afterwards.
    QByteArray take()
    {
        mBytes.truncate(mUsed);
        mUsed = 0;
        return std::move(mBytes);
    }

    void raw(std::string_view text)
    {
        char *out = reserve(text.size());
        std::memcpy(out, text.data(), text.size());
        mUsed += qsizetype(text.size());
    }

    void open(std::string_view name)
    {
        char *out = reserve(name.size() + 2);
        *out++ = '<';
        std::memcpy(out, name.data(), name.size());
        out[name.size()] = '>';
        mUsed += qsizetype(name.size() + 2);
    }

    void close(std::string_view name)
    {
        char *out = reserve(name.size() + 3);
        *out++ = '<';
        *out++ = '/';
        std::memcpy(out, name.data(), name.size());
        out[name.size()] = '>';
        mUsed += qsizetype(name.size() + 3);
    }

    void whole(std::string_view name, int32_t value)
    {
        open(name);
        char *out = reserve(DocumentNumber::BufferSize);
        mUsed += DocumentNumber::writeLong(value, out);
        close(name);
    }

    void decimal(std::string_view name, float value)
    {
        open(name);
        char *out = reserve(DocumentNumber::BufferSize);
        mUsed += DocumentNumber::writeSingle(value, out);
        close(name);
    }

    void text(std::string_view name, const QString &value)
    {
        open(name);
        const char16_t *units = reinterpret_cast<const char16_t *>(value.utf16());
        const size_t size = size_t(value.size());
        if (std::all_of(units, units + size, [](char16_t unit) { return unit < 0x80; })) {
            escaped(units, size);
        } else {
            const QByteArray utf8 = value.toUtf8();
            escaped(reinterpret_cast<const unsigned char *>(utf8.constData()), size_t(utf8.size()));
        }
        close(name);
    }

private:
    // Room for `size` more bytes at the returned place.
    char *reserve(size_t size)
    {
        if (mUsed + qsizetype(size) > mBytes.size())
            grow(std::max(mBytes.size() * 2, mUsed + qsizetype(size)));
        return mBytes.data() + mUsed;
    }

    void grow(qsizetype size) { mBytes.resize(size); }

    // A text's units (bytes of UTF-8, or UTF-16 units all below 0x80) as they are written.
    template <typename Unit>
    void escaped(const Unit *units, size_t size)
    {
        // Each unit takes at most five bytes ("&amp;", "&#NN;").
        char *out = reserve(size * 5);
        char *const begin = out;
        for (size_t i = 0; i < size; ++i) {
            const unsigned unit = units[i];
            if (unit >= 0x20 && unit != '&' && unit != '<' && unit != '>') {
                *out++ = char(unit);
                continue;
            }
            if (unit == 0)
                break;
            switch (unit) {
            case '&':
                out = append(out, "&amp;");
                break;
            case '<':
                out = append(out, "&lt;");
                break;
            case '>':
                out = append(out, "&gt;");
                break;
            case '\t':
            case '\n':
                *out++ = char(unit);
                break;
            case '\r':
                if (i + 1 == size || units[i + 1] != '\n')
                    *out++ = '\n';
                break;
            default:
                *out++ = '&';
                *out++ = '#';
                *out++ = char('0' + unit / 10);
                *out++ = char('0' + unit % 10);
                *out++ = ';';
            }
        }
        mUsed += qsizetype(out - begin);
    }

    template <size_t N>
    static char *append(char *out, const char (&text)[N])
    {
        std::memcpy(out, text, N - 1);
        return out + N - 1;
    }

    QByteArray mBytes; // written up to mUsed, the rest room to grow
    qsizetype mUsed = 0;
};

namespace {

// Room for a document's file, most often enough: what the elements of a record take, with
// numbers of up to ten characters, and twice the texts' lengths.
qsizetype expectedItemSize(const CEDItem &item)
{
    qsizetype size = 512 + 2 * (item.gName.size() + item.gDescription.size());
    for (const CEDItem &child : item.gChilds)
        size += expectedItemSize(child);
    return size;
}

template <typename Record, size_t N>
void writeFields(ProjectXmlWriter &out, const Record &record, const Field<Record> (&fields)[N])
{
    for (const Field<Record> &field : fields) {
        if (!field.written)
            continue;
        if (field.whole)
            out.whole(field.name, record.*field.whole);
        else if (field.text)
            out.text(field.name, record.*field.text);
        else if (field.axes)
            out.decimal(field.name, (record.*field.axes)[field.axis]);
        else
            out.decimal(field.name, record.*field.single);
    }
}

// A record's element: its fields, then what `writeChildren()` writes.
template <typename Record, size_t N, typename WriteChildren>
void writeRecord(ProjectXmlWriter &out, std::string_view name, const Record &record, const Field<Record> (&fields)[N],
                 WriteChildren writeChildren)
{
    out.open(name);
    writeFields(out, record, fields);
    writeChildren();
    out.close(name);
}

template <typename Record, size_t N>
void writeRecord(ProjectXmlWriter &out, std::string_view name, const Record &record, const Field<Record> (&fields)[N])
{
    writeRecord(out, name, record, fields, [] {});
}

// --- Reading -----------------------------------------------------------------------------------

[[noreturn]] void structureError(const QString &text) { raiseError(SornError::OwnError, text); }

using XmlElements::walk;

// Refuses an element of a subtree the reader passes over nested deeper than the bound.
void checkNesting(const pugi::xml_node &node, int depth)
{
    walk(node, depth, [](const pugi::xml_node &, int) { return true; });
}

// Calls `read(child, name)` for each child of an element whose children are at `depth`; a child
// it does not read (it returns false), and every child beyond the nesting bound, is only checked
// for nesting. Other nodes than elements have an empty name.
template <typename Read>
void forEachChild(const pugi::xml_node &parent, int depth, Read read)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (depth > DocumentBounds::MaxElementDepth || !read(child, child.name()))
            checkNesting(child, depth);
}

// The character data of an element at `depth` (text and CDATA, nested elements' included),
// untrimmed. The parser keeps an element's leading text as the element's value (see readXml);
// text after a child element, and CDATA, are nodes of their own.
std::string_view textOf(const pugi::xml_node &element, int depth, std::string &scratch)
{
    if (!element.first_child())
        return element.value();
    scratch.clear();
    walk(element, depth, [&](const pugi::xml_node &node, int) {
        // Text and CDATA nodes hold their value, elements the text they start with.
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata || type == pugi::node_element)
            scratch += node.value();
        return true;
    });
    return scratch;
}

// One leaf element of a record being read, at `depth`: its text as a text or a number.
struct Leaf
{
    const pugi::xml_node &element;
    int depth;
    std::string &scratch;

    std::string_view text() const { return textOf(element, depth, scratch); }
    QString string() const
    {
        const std::string_view utf8 = text();
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }
    // A number in the writer's form is read from the element's value as it stands.
    int32_t whole(std::string_view name) const
    {
        int32_t value = 0;
        if (!element.first_child() && DocumentNumber::plainLong(element.value(), value))
            return value;
        return DocumentNumber::toLong(text(), name);
    }
    float decimal(std::string_view name) const
    {
        float value = 0;
        if (!element.first_child() && DocumentNumber::plainSingle(element.value(), value))
            return value;
        return DocumentNumber::toSingle(text(), name);
    }
};

// Sets the field `name` names; false when no field of the table has that name. The search starts
// at `next`, the field after the one found last, so a file in the written order costs one
// comparison an element.
template <typename Record, size_t N>
bool readField(const Leaf &leaf, const char *name, Record &record, const Field<Record> (&fields)[N], size_t &next)
{
    for (size_t tried = 0; tried < N; ++tried) {
        const size_t index = (next + tried) % N;
        const Field<Record> &field = fields[index];
        if (!named(name, field.name))
            continue;
        if (field.whole)
            record.*field.whole = leaf.whole(field.name);
        else if (field.text)
            record.*field.text = leaf.string();
        else if (field.axes)
            (record.*field.axes)[field.axis] = leaf.decimal(field.name);
        else
            record.*field.single = leaf.decimal(field.name);
        next = index + 1;
        return true;
    }
    return false;
}

// Reads a record's element at `depth`: its fields, and each child element named `childName`
// through `readChild(child)`.
template <typename Record, size_t N, typename ReadChild>
void readRecord(const pugi::xml_node &element, int depth, Record &record, const Field<Record> (&fields)[N],
                std::string_view childName, ReadChild readChild)
{
    std::string scratch;
    size_t next = 0;
    forEachChild(element, depth + 1, [&](const pugi::xml_node &child, const char *name) {
        if (childName.empty() || !named(name, childName))
            return readField(Leaf{child, depth + 1, scratch}, name, record, fields, next);
        readChild(child);
        return true;
    });
}

// A record without child records.
template <typename Record, size_t N>
void readRecord(const pugi::xml_node &element, int depth, Record &record, const Field<Record> (&fields)[N])
{
    readRecord(element, depth, record, fields, {}, [](const pugi::xml_node &) {});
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
    qsizetype expected = 4096 + 256 * qsizetype(gAccessories.size() + gDoors.gDoors.size());
    for (const CEDView &view : mViews)
        for (const CEDItem &item : view.gItems)
            expected += expectedItemSize(item);
    ProjectXmlWriter out(expected);
    step = 2;
    out.raw(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    step = 3;
    out.open("Document");
    step = 4;
    writeRecord(out, "Project", *this, ProjectFields);
    step = 5;
    writeRecord(out, "CustomerInfo", *this, CustomerFields);
    step = 6;
    for (const CEDView &view : mViews)
        ExportView(out, view, keepChild);
    step = 7;
    for (const CEDArticle &accessory : gAccessories)
        ExportAccessory(out, accessory);
    step = 8;
    ExportDoors(out, gDoors);
    out.close("Document");
    return out.take();
}

void CSornDocument::ExportView(ProjectXmlWriter &out, const CEDView &view, const ChildFilter &keepChild) const
{
    out.open("View");
    writeRecord(out, "Properties", view, PropertiesFields);
    for (const CEDItem &item : view.gItems)
        ExportItem(out, item, keepChild);
    out.close("View");
}

void CSornDocument::ExportItem(ProjectXmlWriter &out, const CEDItem &item, const ChildFilter &keepChild) const
{
    writeRecord(out, "Item", item, ItemFields, [&] {
        // A rejected child is left out with everything below it.
        for (const CEDItem &child : item.gChilds)
            if (keepChild(child))
                ExportItem(out, child, keepChild);
    });
}

void CSornDocument::ExportAccessory(ProjectXmlWriter &out, const CEDArticle &accessory) const
{
    writeRecord(out, "Accessory", accessory, AccessoryFields);
}

void CSornDocument::ExportDoors(ProjectXmlWriter &out, const CEDDoorContainer &doors) const
{
    writeRecord(out, "Doors", doors, DoorsFields, [&] {
        for (const CEDDoor &door : doors.gDoors)
            ExportDoor(out, door);
    });
}

void CSornDocument::ExportDoor(ProjectXmlWriter &out, const CEDDoor &door) const
{
    writeRecord(out, "Door", door, DoorFields, [&] {
        for (const CEDFilling &filling : door.gFillings)
            ExportFilling(out, filling);
    });
}

void CSornDocument::ExportFilling(ProjectXmlWriter &out, const CEDFilling &filling) const
{
    writeRecord(out, "Filling", filling, FillingFields);
}

// --- Reader ------------------------------------------------------------------------------------
//
// One walk of the parsed tree reads the first `Document` element in document order and checks the
// nesting of every other node; each element kind has its reader, given the element and its depth.

void CSornDocument::readXml(const QByteArray &bytes)
{
    // The writer writes UTF-8 only; text in another encoding would open with its letters replaced.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString decoded = utf8(bytes);
    if (utf8.hasError())
        structureError(QStringLiteral("The project file is not UTF-8 text."));
    pugi::xml_document dom;
    // Default parsing keeps a text of blanks; no document type is processed. An element's leading
    // text is kept as its value rather than as a node of its own, which halves the nodes of a
    // file of leaf elements; textOf reads both.
    const pugi::xml_parse_result parsed = dom.load_buffer(
        bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata,
        pugi::encoding_utf8);
    if (!parsed)
        structureError(QStringLiteral("The project file is not well-formed XML: %1 at offset %2.")
                           .arg(QString::fromUtf8(parsed.description()))
                           .arg(parsed.offset));
    mNumViewsGiven = false; // until a Project element gives it
    bool found = false;
    walk(dom, 0, [&](const pugi::xml_node &node, int depth) {
        if (found || node.type() != pugi::node_element || !named(node.name(), "Document"))
            return true;
        found = true;
        forEachChild(node, depth + 1, [&](const pugi::xml_node &child, const char *name) {
            if (named(name, "View"))
                ImportView(child, depth + 1);
            else if (named(name, "Accessory"))
                ImportAccessory(child, depth + 1);
            else if (named(name, "Project"))
                ImportProject(child, depth + 1);
            else if (named(name, "CustomerInfo"))
                ImportCustomerInfo(child, depth + 1);
            else if (named(name, "Doors"))
                ImportDoors(child, depth + 1, gDoors);
            else
                return false;
            return true;
        });
        return false;
    });
    if (!found)
        structureError(QStringLiteral("The project file holds no Document element."));
}

void CSornDocument::ImportProject(const pugi::xml_node &element, int depth)
{
    readRecord(element, depth, *this, ProjectFields);
    if (element.child("NumViews"))
        mNumViewsGiven = true;
}

void CSornDocument::ImportCustomerInfo(const pugi::xml_node &element, int depth)
{
    readRecord(element, depth, *this, CustomerFields);
}

void CSornDocument::ImportView(const pugi::xml_node &element, int depth)
{
    // Each Properties element starts a view; the items after it belong to it.
    std::optional<size_t> current;
    forEachChild(element, depth + 1, [&](const pugi::xml_node &child, const char *name) {
        if (named(name, "Item")) {
            if (!current)
                structureError(QStringLiteral("An Item comes before the Properties of its View."));
            ImportItem(child, depth + 1, mViews[*current], nullptr, 1);
        } else if (named(name, "Properties")) {
            mViews.emplace_back();
            current = mViews.size() - 1;
            ImportViewProperties(child, depth + 1, mViews.back());
        } else {
            return false;
        }
        return true;
    });
}

void CSornDocument::ImportViewProperties(const pugi::xml_node &element, int depth, CEDView &view)
{
    readRecord(element, depth, view, PropertiesFields);
}

void CSornDocument::ImportItem(const pugi::xml_node &element, int depth, CEDView &view, CEDItem *parent, int level)
{
    if (level > MaxItemTreeDepth)
        structureError(QStringLiteral("Item is nested %1 levels deep; at most %2 are read.").arg(level).arg(MaxItemTreeDepth));
    std::vector<CEDItem> &siblings = parent ? parent->gChilds : view.gItems;
    siblings.emplace_back();
    // Stays valid: below, only this item's own children are appended.
    CEDItem &item = siblings.back();
    readRecord(element, depth, item, ItemFields, "Item",
               [&](const pugi::xml_node &child) { ImportItem(child, depth + 1, view, &item, level + 1); });
}

void CSornDocument::ImportAccessory(const pugi::xml_node &element, int depth)
{
    readRecord(element, depth, gAccessories.emplace_back(), AccessoryFields);
}

void CSornDocument::ImportDoors(const pugi::xml_node &element, int depth, CEDDoorContainer &doors)
{
    readRecord(element, depth, doors, DoorsFields, "Door",
               [&](const pugi::xml_node &child) { ImportDoor(child, depth + 1, doors); });
}

void CSornDocument::ImportDoor(const pugi::xml_node &element, int depth, CEDDoorContainer &doors)
{
    // Stays valid: below, only this door's fillings are appended.
    CEDDoor &door = doors.gDoors.emplace_back();
    readRecord(element, depth, door, DoorFields, "Filling",
               [&](const pugi::xml_node &child) { ImportFilling(child, depth + 1, door); });
}

void CSornDocument::ImportFilling(const pugi::xml_node &element, int depth, CEDDoor &door)
{
    readRecord(element, depth, door.gFillings.emplace_back(), FillingFields);
}
