/*
 * Keeps the project's articles in Objects, keyed by IndexNo, together with LastPlaced, the hole
 * count intHoleCount and undo steps. New articles draw their number from LastIndex, while
 * templated ones keep the number they bring. DeleteID removes an article after its sub-articles,
 * subtracts their screws, moves LastPlaced back and records one undo step with all of them.
 * RestoreObjects puts such a group back and adds its screws again.
 */
#include "SornProject.h"

#include "Conversions.h"
#include "MessageService.h"
#include "SornError.h"
#include "TextTranslator.h"
#include "modUndo.h"

namespace {

// A new article of the project under the next IndexNo, in the current view.
std::shared_ptr<SornArticle> nextObject(SornProject &project, bool subObject)
{
    auto object = std::make_shared<SornArticle>();
    // LastIndex is raised before it is used, so every new article takes the number after the last
    // one handed out.
    project.LastIndex = Conv::toInteger(double(project.LastIndex) + 1);
    object->IndexNo = project.LastIndex;
    object->SubObject = subObject;
    object->View = project.CurrentView;
    object->Parent = &project;
    return object;
}

std::shared_ptr<SornArticle> notNone(const std::shared_ptr<SornArticle> &object)
{
    if (!object)
        raiseError(ErrNo::ObjectNotSet);
    return object;
}

void subtractScrews(SornProject &project, const SornArticle &object)
{
    project.intHoleCount = Conv::toInteger(double(project.intHoleCount) - object.Screws);
}

// Runs a step whose failure is passed over: the next step runs all the same.
template <typename Step>
void passOver(Step step)
{
    try {
        step();
    } catch (const SornError &) {
    }
}

} // namespace

std::shared_ptr<SornArticle> SornProject::AddObject(const std::shared_ptr<ArticleModel> &model)
{
    auto object = nextObject(*this, false);
    object->Model = model;
    Objects.Add(object, object->IndexNo);
    LastPlaced = object;
    // Only top-level additions record an undo step. AddSubObject and the templated adds record
    // none.
    UndoRecord record;
    record.mode = UndoRecord::ObjectAdded;
    record.indexNo = object->IndexNo;
    modUndo::AddUndo(*this, record);
    return object;
}

std::shared_ptr<SornArticle> SornProject::AddSubObject(const SornArticle &parent)
{
    auto object = nextObject(*this, true);
    object->ParentNo = parent.IndexNo;
    Objects.Add(object, object->IndexNo);
    return object;
}

// The templated article keeps its own IndexNo, and LastIndex is not advanced for it.
std::shared_ptr<SornArticle> SornProject::AddTemplated(std::shared_ptr<SornArticle> &object)
{
    Objects.Add(notNone(object), object->IndexNo);
    LastPlaced = object;
    return object;
}

void SornProject::AddTemplatedChildren(const SornArticle &parent, const std::vector<std::shared_ptr<SornArticle>> &objects)
{
    for (const auto &object : objects) {
        notNone(object)->ParentNo = parent.IndexNo;
        Objects.Add(object, object->IndexNo);
        LastPlaced = object;
    }
}

// Searches from the newest article back to the first and returns the newest top-level article of
// that type, limited to the current view when asked. When none is found it shows an error box,
// sets HangError on the open project and returns null.
std::shared_ptr<SornArticle> SornProject::LastWithID(const QString &typeId, bool restrictToView)
{
    const auto &objects = Objects.objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const auto &object = *it;
        if (!object->SubObject && object->TypeID == typeId && (!restrictToView || object->View == CurrentView))
            return object;
    }
    TextTranslator &language = TextTranslator::installed();
    Msg::box(language.TranslateControl(QStringLiteral("ERROR_SELECT_FOR_AUTO")), Msg::Exclamation,
             language.TranslateControl(QStringLiteral("GENERIC_ERROR")));
    if (const auto &open = gProject())
        open->HangError = 1;
    return nullptr;
}

void SornProject::DeleteID(int16_t id, bool noUndo)
{
    // The sub-articles first. They are picked before any is removed, so that removing one does
    // not make the walk pass over its neighbour.
    std::vector<std::shared_ptr<SornArticle>> subObjects;
    for (const auto &object : Objects)
        if (object->SubObject && object->ParentNo == id)
            subObjects.push_back(object);
    std::vector<std::shared_ptr<SornArticle>> removed;
    for (const auto &object : subObjects) {
        // The screws are subtracted from the project that openProject answers, one sub-article at
        // a time.
        subtractScrews(openProject(), *object);
        Objects.Remove(object);
        removed.push_back(object);
    }

    // From here on a failing step is passed over: an id without an article removes only its
    // sub-articles.
    passOver([&] {
        // This only runs when the article being removed is LastPlaced. The walk back starts one
        // before the end of the list and takes the first top-level article whose number is not the
        // one being removed.
        if (Objects.isEmpty() || Objects.Item(id) != LastPlaced)
            return;
        LastPlaced.reset();
        const auto &objects = Objects.objects();
        for (int32_t i = Objects.Count() - 2; i >= 0; --i) {
            const auto &object = objects[size_t(i)];
            if (!object->SubObject && object->IndexNo != id) {
                LastPlaced = object;
                break;
            }
        }
    });
    passOver([&] {
        const auto object = Objects.Item(id);
        object->Selected = false;
        // The article goes at the front of the undo list, ahead of its sub-articles.
        removed.insert(removed.begin(), object);
    });
    // This runs before the removal, because SubtractHoleCount finds the article through Objects.
    passOver([&] { modMain::SubtractHoleCount(id); });
    passOver([&] { Objects.Remove(id); });
    if (noUndo)
        return;
    UndoRecord record;
    record.mode = UndoRecord::ObjectsDeleted;
    record.objects = std::move(removed);
    passOver([&] { modUndo::AddUndo(*this, record); });
}

// Every article is checked before any is added, so a null article or a number already present adds
// nothing. The hole count is summed as a double and converted once: 10 holes plus articles with 4
// and 6 screws give 20.
void SornProject::RestoreObjects(const std::vector<std::shared_ptr<SornArticle>> &objects)
{
    double holes = intHoleCount;
    for (const auto &object : objects) {
        if (!object)
            raiseError(ErrNo::ObjectNotSet);
        if (Objects.contains(object->IndexNo))
            raiseError(ErrNo::KeyAlreadyPresent);
        holes += object->Screws;
    }
    const int16_t restoredHoles = Conv::toInteger(holes);
    for (const auto &object : objects)
        Objects.Add(object, object->IndexNo);
    intHoleCount = restoredHoles;
}

// Returns x and y unchanged unless a top-level article reports a snap. The first one in Objects
// order that does wins, and -1 marks "no snap".
void SornProject::SnapNear(int16_t x, int16_t y, int16_t &outX, int16_t &outY, int16_t threshold) const
{
    outX = x;
    outY = y;
    for (const auto &object : Objects) {
        if (object->SubObject)
            continue;
        int16_t nearX = -1;
        int16_t nearY = -1;
        object->SnapNear(x, y, nearX, nearY, threshold);
        if (nearX != -1) {
            outX = nearX;
            outY = nearY;
            return;
        }
    }
}

namespace modMain {

// Subtracts the screws of every article whose IndexNo matches, in the open project.
void SubtractHoleCount(int16_t indexNo)
{
    SornProject &project = openProject();
    for (const auto &object : project.Objects)
        if (object->IndexNo == indexNo)
            subtractScrews(project, *object);
}

} // namespace modMain
