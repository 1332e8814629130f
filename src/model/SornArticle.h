#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class DrawSurface;
class SornProject;

// The drawing object of an article of the older design model: the article's box and a simplified
// view of it drawn at a given place. The fields are plain values that the owner of the article
// sets; a drawing reads nothing else and keeps no state between calls.
class ArticleModel
{
public:
    virtual ~ArticleModel() = default;

    int16_t Width = 0;  // mm; its sign matters to the few drawings that point one way
    int16_t Height = 0; // mm
    QVariant Extra;     // read as text by the drawer frame: its drawer counts, "3+2"

    // Draws the box with its lower-left corner at (X, Y), in millimetres with y up. Style 0 is
    // the normal colour, 1 selected (red with a frame around the box), any other value black.
    // The surface's pen width is 1 pixel afterwards.
    virtual void Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const = 0;
};

// The article's and its model's `Extra` values.
namespace ArticleExtra {

// The value as text: empty for no value, numbers in their plain form. A null value raises
// error 94, a value with no text form error 13.
QString text(const QVariant &extra);

// The counts of a "+"-joined list ("3+2", "4+10"): each piece's leading number (a point as
// decimal separator, 0 without one) to the nearest whole number, halves to even. An empty text
// is one piece, a trailing "+" adds an empty piece. A count beyond 16 bits raises error 6.
std::vector<int16_t> counts(const QVariant &extra);

} // namespace ArticleExtra

// A point that other articles snap to (mm).
struct ArticleSnapPoint
{
    int16_t x = 0;
    int16_t y = 0;

    bool operator==(const ArticleSnapPoint &) const = default;
};

// A placed article of the older design model, kept in the project's `Objects` with the
// accessory sub-articles generated for it. Its drawing and its model are chosen by the drawing
// library; the rest is here.
class SornArticle
{
public:
    std::shared_ptr<ArticleModel> Model; // none until a model is chosen
    int16_t Depth = 0;                   // mm; selects article numbers
    QString TypeID;                      // "Shelf", "TopTrack", ..., "Stopper"
    int16_t Length = 0;
    int32_t ArticleNo = 0;               // six-digit catalogue number; -3 marks a drawer frame's rows
    int16_t Screws = 0;
    int16_t View = 0;                    // 0-based view index
    int16_t X = 0;                       // lower-left corner of the box, mm, y up
    int16_t Y = 0;
    bool Selected = false;
    int16_t IndexNo = 0;                 // number in `Objects`, whose key is its decimal text
    int16_t ParentNo = 0;                // number of the article a sub-article belongs to
    SornProject *Parent = nullptr;       // the project that holds the article
    bool SubObject = false;              // a generated sub-article
    int16_t Amount = 0;
    QVariant Extra;                      // type-dependent: "White", a clip code, a drawer count
    bool p_Counted = false;

    // True when (x, y) lies in the box of the model (edges included; a negative width or height
    // spans to the left or downwards). Without a model: error 91.
    bool AttemptSelect(int16_t x, int16_t y) const;

    // Sets outX and outY to the last snap point that lies less than `threshold` away from (x, y)
    // on both axes; leaves them when none does.
    void SnapNear(int16_t x, int16_t y, int16_t &outX, int16_t &outY, int16_t threshold) const;

    void AddSnapPt(int16_t x, int16_t y);

    // Rebuilds the snap points: for article number -3 one point per drawer of the model's `Extra`
    // counts ("4+7"), for a hang standard one point every 32 mm of its slots; none otherwise.
    // Reads the model (error 91 without one) only for those two.
    void AssignSnaps();

    // Adds the accessory sub-articles of the article's type to the project that holds it (error
    // 91 without one): track pieces with their screws and screw packs, shelf brackets, frame
    // runners, a drawer's stopper, clothes-rail ends. Each call adds a fresh set.
    void AutoCreateSubObjs();

    // The snap points, 1 to Count; element 0 is a placeholder that is not a point.
    const std::vector<ArticleSnapPoint> &snapPoints() const { return snapPoints_; }

private:
    // The sub-article of this one that the project makes for the article number.
    std::shared_ptr<SornArticle> addSub(int32_t articleNo);

    std::vector<ArticleSnapPoint> snapPoints_{ArticleSnapPoint{}};
};

// The articles of the older model in the order added, each under the decimal text of its
// `IndexNo`.
class ObjectCollection
{
public:
    using Ptr = std::shared_ptr<SornArticle>;

    static QString key(int32_t indexNo) { return QString::number(indexNo); }

    int32_t Count() const { return int32_t(objects_.size()); }
    bool isEmpty() const { return objects_.empty(); }
    bool contains(int32_t indexNo) const { return byKey_.contains(key(indexNo)); }

    // The object under the key; error 5 when there is none.
    const Ptr &Item(int32_t indexNo) const;
    // Adds at the end; a key already present raises error 457 and adds nothing.
    void Add(const Ptr &object, int32_t indexNo);
    // Removes the object under the key; error 5 when there is none.
    void Remove(int32_t indexNo);
    // Removes the object from wherever it stands, under whatever key; nothing when it is absent.
    void Remove(const Ptr &object);
    void Clear();

    // In the order added.
    const std::vector<Ptr> &objects() const { return objects_; }
    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }

private:
    std::vector<Ptr> objects_;
    QHash<QString, Ptr> byKey_;
};

// Resets the screw packs counted for hang standards (modExtra's gPackedHoles10 and gPackedHoles4)
// when it is made, so that every new project counts its own packs.
struct PackedHolesReset
{
    PackedHolesReset();
};

namespace modMain {

// Subtracts the screws of every object of the open project numbered `indexNo` from its
// intHoleCount (error 91 without an open project, 6 when the count leaves the 16-bit range).
void SubtractHoleCount(int16_t indexNo);

} // namespace modMain
