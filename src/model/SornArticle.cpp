/*
 * Works out the accessory sub-articles, snap points and hit tests of the older article model, and
 * keeps that model's articles in a keyed collection. AutoCreateSubObjs walks an article's width in
 * greedy steps, asks the holding project for one sub-article per piece through addSub, and counts
 * brackets, ends and screws along the way. It changes the open project's intHoleCount and the
 * global pack counters gPackedHoles10 and gPackedHoles4. PackedHolesReset zeroes those counters,
 * so the packs a hang standard adds depend on what earlier calls have already covered.
 */
#include "SornArticle.h"

#include "Conversions.h"
#include "MessageService.h"
#include "OpenProject.h"
#include "SornError.h"
#include "SornProject.h"
#include "modExtra.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

const ArticleModel &modelOf(const SornArticle &article)
{
    // Every reader of the model goes through here, so an article with no model raises error 91
    // before any field is read.
    if (!article.Model)
        raiseError(ErrNo::ObjectNotSet);
    return *article.Model;
}

// Adds `step` to a 16-bit count; error 6 when it leaves the range.
void addTo(int16_t &count, int32_t step)
{
    // The sum is taken in double so it cannot wrap in 16 bits; the conversion is what refuses a
    // result out of range.
    count = Conv::toInteger(double(count) + step);
}

// The counter of brackets and ends along a run of pieces: `first` for the first piece, `step`
// more for each further one.
void countPiece(int16_t &n, int32_t step, int16_t first)
{
    // A count of 0 or less means no piece yet, so the first piece sets the count instead of adding
    // to it: pieces counting (4, then 1) give 4 and then 5.
    if (n <= 0)
        n = first;
    else
        addTo(n, step);
}

// The article number for the depth: 250, 300, 400 and any other depth.
int32_t byDepth(int16_t depth, int32_t at250, int32_t at300, int32_t at400, int32_t other)
{
    switch (depth) {
    case 250: return at250;
    case 300: return at300;
    case 400: return at400;
    default: return other;
    }
}

// The article number for the depth: 300, 400 and any other depth.
int32_t byDepth(int16_t depth, int32_t at300, int32_t at400, int32_t other)
{
    // Depth 250 has no entry of its own here, so it gets `other` like any unlisted depth.
    return byDepth(depth, other, at300, at400, other);
}

// The article number listed for a key, 0 for a key not listed.
template <typename Key>
int32_t lookUp(std::initializer_list<std::pair<Key, int32_t>> table, const Key &key)
{
    // A linear scan; with a key listed twice, the first entry wins.
    for (const auto &[k, number] : table)
        if (k == key)
            return number;
    return 0;
}

// The screw packs that cover the holes: one pack per `holesPerPack` holes up to `holes`.
// Adds packs until the covered count reaches the holes; error 6 when the count would leave
// 16 bits.
template <typename AddPack>
void coverHoles(int16_t holes, int16_t &covered, int16_t holesPerPack, AddPack addPack)
{
    // `covered` persists between calls, so packs only make up the shortfall: 12 holes at 10 per
    // pack from 0 add two packs (covered 20), and a later call with 12 holes adds none.
    while (holes > covered) {
        addPack();
        addTo(covered, holesPerPack);
    }
}

// The number of times a whole count is to be repeated: the article's `Extra` less one, as a
// number (no value is 0).
double extraNumber(const QVariant &extra)
{
    // With no value the result is 0, so a caller subtracting one gets -1 and repeats nothing.
    return extra.isValid() ? Conv::toDouble(extra) : 0.0;
}

} // namespace

namespace ArticleExtra {

QString text(const QVariant &extra)
{
    // No value is empty text; a present but null value is an error instead.
    if (!extra.isValid())
        return QString();
    if (extra.isNull())
        raiseError(ErrNo::InvalidNull);
    if (!extra.canConvert<QString>())
        raiseError(ErrNo::TypeMismatch);
    return extra.toString();
}

std::vector<int16_t> counts(const QVariant &extra)
{
    std::vector<int16_t> result;
    // Each piece of the split becomes one count, so "4+7" yields {4, 7}.
    for (const QString &piece : text(extra).split(u'+'))
        result.push_back(Conv::toInteger(Conv::val(piece)));
    return result;
}

} // namespace ArticleExtra

// --- The article ----------------------------------------------------------------------------

bool SornArticle::AttemptSelect(int16_t x, int16_t y) const
{
    const ArticleModel &model = modelOf(*this);
    const int32_t w = model.Width;
    const int32_t h = model.Height;
    // The box edges are computed in 32 bits so X + w cannot wrap; a negative width makes X the
    // right edge.
    const int32_t left = w > 0 ? X : X + w;
    const int32_t right = w > 0 ? X + w : X;
    const int32_t bottom = h > 0 ? Y : Y + h;
    const int32_t top = h > 0 ? Y + h : Y;
    // Inclusive on all four edges, so a click exactly on the border selects.
    return x >= left && x <= right && y >= bottom && y <= top;
}

void SornArticle::SnapNear(int16_t x, int16_t y, int16_t &outX, int16_t &outY, int16_t threshold) const
{
    // Index 0 is the placeholder and is skipped. Later points overwrite earlier ones, so the last
    // match wins. The test is strict on both axes, so a point exactly `threshold` away is ignored.
    for (size_t i = 1; i < snapPoints_.size(); ++i) {
        const ArticleSnapPoint &point = snapPoints_[i];
        if (std::abs(int32_t(x) - point.x) < threshold && std::abs(int32_t(y) - point.y) < threshold) {
            outX = point.x;
            outY = point.y;
        }
    }
}

void SornArticle::AddSnapPt(int16_t x, int16_t y)
{
    snapPoints_.push_back(ArticleSnapPoint{x, y});
}

void SornArticle::AssignSnaps()
{
    // Keeps only the placeholder, dropping every earlier point before any are added.
    snapPoints_.resize(1);
    if (ArticleNo == -3) {
        // Drawer rows: each group of the list stacks its drawers 98 mm apart, 24 mm above the
        // group below it.
        const std::vector<int16_t> counts = ArticleExtra::counts(modelOf(*this).Extra);
        int16_t before = 0;
        for (size_t k = 0; k < counts.size(); ++k) {
            const int16_t n = counts[k];
            for (int32_t i = 0; i < n; ++i)
                AddSnapPt(Conv::toInteger(double(X) + 9),
                          Conv::toInteger(double(Y) + 98.0 * (double(before) + n - i) + 24.0 * double(k) + 26));
            // `before` counts the drawers of the groups already placed, lifting each group above
            // the last.
            addTo(before, n);
        }
    } else if (TypeID == QLatin1String("HangStandard")) {
        // One point at every slot pair, from 20 mm above the bottom.
        const ArticleModel &model = modelOf(*this);
        // The points sit on the vertical centre line, with the half width rounded to a whole
        // millimetre.
        const int16_t x = Conv::toInteger(double(X) + double(Conv::toInteger(model.Width / 2.0)));
        // With a height of 100 the offsets are 20, 52 and 84; 116 would pass 96, the height less
        // 4.
        for (int32_t off = 20; off <= int32_t(model.Height) - 4; off += 32)
            AddSnapPt(x, Conv::toInteger(double(Y) + off));
    }
}

std::shared_ptr<SornArticle> SornArticle::addSub(int32_t articleNo)
{
    if (!Parent)
        raiseError(ErrNo::ObjectNotSet);
    // The project makes the sub-article from this one; only the article number is set afterwards.
    auto sub = Parent->AddSubObject(*this);
    sub->ArticleNo = articleNo;
    return sub;
}

void SornArticle::AutoCreateSubObjs()
{
    auto width = [this] { return int32_t(modelOf(*this).Width); };
    auto times = [this](double count, int32_t articleNo) {
        // The loop counter is compared with a double, so a count of 2.5 repeats twice and 0 or
        // less never runs.
        for (int32_t i = 1; i <= count; ++i)
            addSub(articleNo);
    };
    // Shared by the piece loops of a branch: the bracket or end count that the branch adds at the
    // end.
    int16_t n = 0;

    if (TypeID == QLatin1String("ShelfMel")) {
        int32_t w = width();
        // Width 2500 takes one 1800 piece (n = 4, w = 700), skips the middle loop, then one 900
        // piece (n = 5, w = -200), so five brackets follow.
        for (; w > 1200; w -= 1800) {
            addSub(byDepth(Depth, 430910, 431010, 431110, 431210));
            countPiece(n, 3, 4);
        }
        for (; w > 900; w -= 1210) {
            addSub(byDepth(Depth, 430510, 430610, 430710, 430810));
            countPiece(n, 2, 3);
        }
        for (; w > 0; w -= 900) {
            addSub(byDepth(Depth, 430110, 430210, 430310, 430410));
            countPiece(n, 1, 2);
        }
        times(n, byDepth(Depth, 412210, 412710, 413410, 414710));
        times(modExtra::DivRoundUp(n, 10), 471496);
    } else if (TypeID == QLatin1String("TopTrack")) {
        // A reference, so the track's screws add to the open project's hole count; the hang
        // standard branch later reads it.
        int16_t &holes = openProject().intHoleCount;
        int16_t screws = 0;
        int32_t w = width();
        // Width 2500 gives one 422010 with 7 screws (w = 500), then one 420110 with 5 (w = -515),
        // so 12 screws go to both counters.
        for (; w > 1015; w -= 2000) {
            addSub(422010)->Screws = 7;
            addTo(screws, 7);
            addTo(holes, 7);
        }
        for (; w > 0; w -= 1015) {
            addSub(420110)->Screws = 5;
            addTo(screws, 5);
            addTo(holes, 5);
        }
        times(modExtra::DivRoundUp(screws, 10), 470696);
        times(modExtra::DivRoundUp(screws, 4), 471596);
    } else if (TypeID == QLatin1String("Basket2")) {
        addSub(410310);
        addSub(410310);
    } else if (TypeID == QLatin1String("HangStandard")) {
        static constexpr std::array<int32_t, 8> standards{400310, 400610, 400910, 401210,
                                                          401610, 401910, 402210, 402410};
        // Only the listed standard article numbers get packs; any other hang standard gets no
        // sub-articles.
        if (std::find(standards.begin(), standards.end(), ArticleNo) != standards.end()) {
            const int16_t holes = openProject().intHoleCount;
            coverHoles(holes, gPackedHoles10(), 10, [this] { addSub(470696); });
            coverHoles(holes, gPackedHoles4(), 4, [this] { addSub(471596); });
        }
    } else if (TypeID == QLatin1String("Shelf") || TypeID == QLatin1String("Shelf_F")) {
        // The flush-mounted shelf has the same pieces with no brackets counted, one end piece,
        // and its last pieces are all 607 mm long.
        const bool flush = TypeID == QLatin1String("Shelf_F");
        int32_t w = width();
        for (; w > 1210; w -= 1830) {
            addSub(byDepth(Depth, 450610, 450710, 450810));
            countPiece(n, 3, 4);
        }
        // Depth 300 and 400 take 1210 mm per piece. Any other depth takes the long 1830 piece
        // again with its count of 4 for the first piece and 3 more for each further one.
        while (w > 900) {
            if (Depth == 300) {
                addSub(451210);
                w -= 1210;
                countPiece(n, 3, 3);
            } else if (Depth == 400) {
                addSub(451610);
                w -= 1210;
                countPiece(n, 2, 3);
            } else {
                addSub(450810);
                w -= 1830;
                countPiece(n, 3, 4);
            }
        }
        for (; w > 607; w -= 900) {
            addSub(byDepth(Depth, 450410, 450510, 451910));
            countPiece(n, 1, 2);
        }
        while (w > 0) {
            addSub(byDepth(Depth, 450210, 450310, 451910));
            // The last pieces step by 607 for the flush shelf and for depths 300 and 400, by 900
            // otherwise.
            w -= flush || Depth == 300 || Depth == 400 ? 607 : 900;
            countPiece(n, 1, 2);
        }
        // The flush shelf gets one 230716 and ignores the counted `n`.
        if (flush)
            addSub(230716);
        else
            times(n, byDepth(Depth, 410310, 410410, 410510));
    } else if (TypeID == QLatin1String("DrawerFrame")) {
        const ArticleModel &model = modelOf(*this);
        for (const int16_t count : ArticleExtra::counts(model.Extra)) {
            // The sub-article is made with number 0 first, so a count with no frame still adds a
            // sub-article and keeps 0.
            const auto sub = addSub(0);
            // The key is depth and drawer count, so depth 440 with counts "10+4" looks up "440:10"
            // and then "440:4".
            const QString key = QString::number(Depth) + u':' + QString::number(count);
            sub->ArticleNo = lookUp<QString>({{QStringLiteral("440:10"), 281013},
                                              {QStringLiteral("540:10"), 201013},
                                              {QStringLiteral("440:7"), 280713},
                                              {QStringLiteral("540:7"), 200713},
                                              {QStringLiteral("440:4"), 280413},
                                              {QStringLiteral("540:4"), 200413}},
                                             key);
            if (sub->ArticleNo == 0)
                Msg::box(QStringLiteral("Warning: No frame for ") + key, Msg::OkOnly);
        }
        // A model width not listed adds a sub-article numbered 0.
        addSub(lookUp<int32_t>({{250, 202014}, {350, 203014}, {450, 204014}, {550, 205014}}, model.Width));
        const int32_t runner = lookUp<int32_t>({{250, 212014}, {350, 213014}, {450, 214014}, {550, 215014}}, model.Width);
        // The runner count is the article's own `Extra`, not the model's, less one.
        times(extraNumber(Extra) - 1, runner);
        addSub(222714);
    } else if (TypeID == QLatin1String("Drawer")) {
        // One stopper for every second drawer: each stopper stands for two drawers.
        if (!Parent)
            raiseError(ErrNo::ObjectNotSet);
        int16_t drawers = 0;
        // Each drawer in the project counts +1 and each stopper −2. Three drawers and one stopper
        // leave 1, so a stopper is added; two drawers and one stopper leave 0, so none is.
        for (const auto &object : Parent->Objects) {
            if (object->TypeID == QLatin1String("Drawer"))
                addTo(drawers, 1);
            else if (object->TypeID == QLatin1String("Stopper"))
                addTo(drawers, -2);
        }
        // The new sub-article is typed "Stopper" so later drawers count it.
        if (drawers > 0)
            addSub(225912)->TypeID = QStringLiteral("Stopper");
    } else if (TypeID == QLatin1String("TopShelf")) {
        int32_t w = width();
        for (; w > 1800; w -= 2480)
            addSub(732213);
        for (; w > 0; w -= 1800)
            addSub(732013);
        addSub(730612);
    } else if (TypeID == QLatin1String("ClothesR") || TypeID == QLatin1String("ClothesR_F")) {
        const QString extra = ArticleExtra::text(Extra);
        // Only the exact text "White" picks the white rails.
        const bool white = extra == QLatin1String("White");
        int32_t w = width();
        for (; w > 905; w -= 1830) {
            addSub(white ? 621813 : 621803);
            countPiece(n, 3, 4);
        }
        for (; w > 0; w -= 905) {
            addSub(white ? 620913 : 620903);
            countPiece(n, 1, 2);
        }
        addSub(623914);
        if (TypeID == QLatin1String("ClothesR")) {
            times(n, 470110);
        } else {
            // The last character picks the wall fixing: 0 to 2, and from 3 on with a spacer.
            const QChar last = extra.isEmpty() ? QChar() : extra.back();
            // Any last character that is not a digit counts as 0. A digit from 6 to 9 finds no
            // fixing in the table but still gets the spacer.
            const int32_t d = last >= u'0' && last <= u'9' ? last.unicode() - u'0' : 0;
            const int32_t fixing = lookUp<int32_t>({{0, 222310}, {3, 222310}, {1, 222610}, {4, 222610},
                                                    {2, 624510}, {5, 624510}},
                                                   d);
            if (fixing != 0)
                addSub(fixing);
            if (d > 2)
                addSub(624210);
        }
    }
}

// --- The collection -------------------------------------------------------------------------

const ObjectCollection::Ptr &ObjectCollection::Item(int32_t indexNo) const
{
    // Looking up by key leaves insertion order alone; error 5 when the key is absent.
    const auto it = byKey_.constFind(key(indexNo));
    if (it == byKey_.cend())
        raiseError(ErrNo::InvalidCall);
    return *it;
}

void ObjectCollection::Add(const Ptr &object, int32_t indexNo)
{
    const QString k = key(indexNo);
    // The check comes first, so a duplicate leaves both the hash and the order list unchanged.
    if (byKey_.contains(k))
        raiseError(ErrNo::KeyAlreadyPresent);
    byKey_.insert(k, object);
    objects_.push_back(object);
}

void ObjectCollection::Remove(int32_t indexNo)
{
    const auto it = byKey_.find(key(indexNo));
    if (it == byKey_.end())
        raiseError(ErrNo::InvalidCall);
    const Ptr object = *it;
    byKey_.erase(it);
    // The object found under the key is then taken out of the order list at its first occurrence.
    objects_.erase(std::find(objects_.begin(), objects_.end(), object));
}

void ObjectCollection::Remove(const Ptr &object)
{
    const auto at = std::find(objects_.begin(), objects_.end(), object);
    if (at == objects_.end())
        return;
    objects_.erase(at);
    // Only the first hash entry holding the object is dropped; the scan follows hash order.
    for (auto it = byKey_.begin(); it != byKey_.end(); ++it) {
        if (*it == object) {
            byKey_.erase(it);
            break;
        }
    }
}

void ObjectCollection::Clear()
{
    objects_.clear();
    byKey_.clear();
}

// Making a reset zeroes both global pack counters, so coverHoles then adds packs from nothing.
PackedHolesReset::PackedHolesReset()
{
    gPackedHoles10() = 0;
    gPackedHoles4() = 0;
}
