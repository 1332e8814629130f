/*
 * Drives the door chooser's radio-button groups and style pictures from catalogue calls. Filling a
 * group reads the rows, lays them out with LayOutGroup and applyLayout, then runs the group's
 * reaction, which refills the groups below it. Fillings refill profiles, dividers and styles;
 * profiles refill dividers and styles; dividers and separate fillings only refilter the styles.
 * FilterDoorTypes ends by choosing place 0, and a chosen style goes into the door set reached
 * through the DoorSet function. The groups share their state only through the selected options'
 * tags, read back from the controls whenever a call is built.
 */
#include "DoorChooserPanel.h"

#include "CDBCon.h"
#include "CDoorContainer.h"
#include "CLanguage.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "EventHook.h"
#include "PictureBox.h"
#include "ProgramFolder.h"
#include "ResultSet.h"
#include "SornError.h"
#include "TextTranslator.h"
#include "WaitCursor.h"
#include "modError.h"
#include "modMain.h"
#include "modRender.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

using namespace DoorChooser;

namespace {

// The name under which every procedure here logs, through ErrorFrame and LogError.
const char *const Module = "frmNew";

QString tagOf(const QObject *control) { return control->property("Tag").toString(); }

template <size_t N>
QString selectedTag(const std::array<QRadioButton *, N> &options)
{
    // Returns the first checked option's tag; with none checked it returns an empty tag, which the
    // calls pass on empty or read as 0.
    for (const QRadioButton *option : options)
        if (option->isChecked())
            return tagOf(option);
    return QString();
}

// The rows of a result as options: caption and tag from the two columns. Every row is read before
// a control changes, so a failed call (no result) leaves the group as it was.
std::vector<Option> readOptions(ResultSet rows, const QString &captionColumn, const QString &tagColumn)
{
    std::vector<Option> options;
    // The ResultSet is taken by value and advanced here until atEnd; each row adds one option, in
    // result order.
    for (; !rows.atEnd(); rows.next())
        options.push_back({rows.value(captionColumn).toString(), rows.value(tagColumn).toString()});
    return options;
}

struct Style
{
    QString name;
    QString image;
    QString tag;
};

// The picture of a style, from img/DoorTypes; error 52 for a name that leaves the folder, 53 when
// the file cannot be read.
QImage stylePicture(const QString &name)
{
    const QString path = ProgramFolder::inside(ProgramFolder::file(QStringLiteral("\\img\\DoorTypes")), name);
    QImage picture(path);
    if (picture.isNull())
        raiseError(ErrNo::FileNotFound, QStringLiteral("Cannot read the style picture ") + path);
    return picture;
}

} // namespace

DoorChooserPanel::DoorChooserPanel(const Controls &controls, DoorSet doors, QObject *parent)
    : QObject(parent), controls_(controls), doors_(std::move(doors))
{
    // QRadioButton::clicked is emitted for a user's click but not for setChecked, so the fills
    // below run the reactions themselves after selecting "don't know".
    for (QRadioButton *option : controls_.fillings)
        connect(option, &QRadioButton::clicked, this, [this] { optFillings_Click(); });
    for (QRadioButton *option : controls_.profiles)
        connect(option, &QRadioButton::clicked, this, [this] { optProfiles_Click(); });
    for (QRadioButton *option : controls_.dividers)
        connect(option, &QRadioButton::clicked, this, [this] { optDividers_Click(); });
    for (QRadioButton *option : controls_.separate)
        connect(option, &QRadioButton::clicked, this, [this] { optSeparateFillings_Click(); });

    for (int i = 0; i < StylePlaces; ++i) {
        PictureBox *picture = controls_.stylePictures[size_t(i)];
        // The border is a hidden child frame over the whole picture; it ignores the mouse so a
        // click still reaches the picture, and border() finds it by its object name.
        auto *frame = new QFrame(picture);
        frame->setObjectName(QStringLiteral("border"));
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        frame->setGeometry(picture->rect());
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->hide();
        picture->setCursor(Qt::PointingHandCursor);
        auto *hook = new EventHook(this);
        const auto index = int16_t(i);
        // A left release inside the picture counts as a click, so a press inside followed by a
        // release outside chooses nothing. Returning false lets the picture handle the event too.
        hook->attach(picture, {QEvent::MouseButtonRelease}, [this, picture, index](QEvent *event) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && picture->rect().contains(mouse->position().toPoint()))
                picDoorTypeSelect_Click(index);
            return false;
        });
    }
}

QFrame *DoorChooserPanel::border(const PictureBox *picture)
{
    // Only a direct child named "border" matches; the constructor gives each style picture one.
    return picture->findChild<QFrame *>(QStringLiteral("border"), Qt::FindDirectChildrenOnly);
}

template <size_t N>
void DoorChooserPanel::applyLayout(const std::array<QRadioButton *, N> &options, const GroupLayout &layout,
                                   const char *procedure, int32_t step)
{
    // Places past the shown options are hidden and disabled but keep their previous caption and
    // tag.
    for (size_t i = 0; i < N; ++i) {
        QRadioButton *option = options[i];
        const bool shown = i < layout.shown.size();
        option->setVisible(shown);
        option->setEnabled(shown);
        if (shown) {
            option->setText(layout.shown[i].caption);
            option->setProperty("Tag", layout.shown[i].tag);
        }
    }
    if (layout.ignoredRows > 0)
        modError::LogError(SornError::OwnError,
                           QStringLiteral("%1 catalogue rows found no place in the group and are not shown").arg(layout.ignoredRows),
                           QStringLiteral("sorn"), step, QString::fromLatin1(Module), QString::fromLatin1(procedure));
    // layout.selected can be as large as places − 1, so it stays inside the array because each
    // caller passes the places constant that matches N. Checking one option unchecks the others in
    // its exclusive group.
    options[size_t(layout.selected)]->setChecked(true);
}

void DoorChooserPanel::FillFillingChoices()
{
    ErrorFrame frame(Module, "FillFillingChoices");
    frame.run([&] {
        frame.step(100);
        const std::vector<Option> rows = readOptions(
            gCon().GetRecordset(FillingTypesCall(gProductConcept(), gLanguage().LangId())), QStringLiteral("text"),
            QStringLiteral("id"));

        frame.step(200);
        applyLayout(controls_.fillings, LayOutGroup(rows, FillingPlaces, false, translated("HELP_DONT_KNOW")),
                    "FillFillingChoices", 200);

        frame.step(300);
        // This must be called here because setChecked emits no clicked; it refills profiles,
        // dividers and the style row for the new filling tag.
        optFillings_Click();
    });
}

void DoorChooserPanel::FillProfileChoices()
{
    ErrorFrame frame(Module, "FillProfileChoices");
    frame.run([&] {
        frame.step(100);
        const std::vector<Option> rows = readOptions(
            gCon().GetRecordset(ProfileTypesCall(gProductConcept(), gLanguage().LangId(), GetSelectedFillingTag())),
            QStringLiteral("text"), QStringLiteral("profile_mat_group"));

        frame.step(200);
        applyLayout(controls_.profiles, LayOutGroup(rows, ProfilePlaces, false, translated("HELP_DONT_KNOW")),
                    "FillProfileChoices", 200);

        frame.step(300);
        optProfiles_Click();
    });
}

void DoorChooserPanel::FillDividersChoices()
{
    ErrorFrame frame(Module, "FillDividersChoices");
    frame.run([&] {
        frame.step(100);
        ResultSet result =
            gCon().GetRecordset(DividerTypesCall(gProductConcept(), GetSelectedFillingTag(), GetSelectedProfileTag()));
        const QString none = translated("HELP_NONE");
        std::vector<Option> rows;
        for (; !result.atEnd(); result.next()) {
            // Each row's tag is its number of fillings and its caption the number of dividers: 3
            // fillings give caption "2" and tag "3".
            const int32_t fillings = Conv::toLong(result.value(QStringLiteral("no_of_fillings")));
            rows.push_back({DividerCaption(fillings, none), QString::number(fillings)});
        }

        frame.step(200);
        // Here "don't know" comes first, at place 0, and is the one selected.
        applyLayout(controls_.dividers, LayOutGroup(rows, DividerPlaces, true, translated("HELP_DONT_KNOW")),
                    "FillDividersChoices", 200);

        frame.step(300);
        optDividers_Click();
    });
}

QString DoorChooserPanel::GetSelectedFillingTag() const { return selectedTag(controls_.fillings); }
QString DoorChooserPanel::GetSelectedProfileTag() const { return selectedTag(controls_.profiles); }
QString DoorChooserPanel::GetSelectedDividerTag() const { return selectedTag(controls_.dividers); }
QString DoorChooserPanel::GetSelectedSeparateFillingsTag() const { return selectedTag(controls_.separate); }

void DoorChooserPanel::FilterDoorTypes()
{
    ErrorFrame frame(Module, "FilterDoorTypes");
    frame.run([&] {
        frame.step(100);
        // All four tags are read into the call at step 100, so a tag that is no number fails
        // before the catalogue is asked.
        const QString call = DoorTypesCall(gProductConcept(), gLanguage().LangId(), GetSelectedProfileTag(),
                                           GetSelectedFillingTag(), GetSelectedDividerTag(),
                                           GetSelectedSeparateFillingsTag());

        frame.step(200);
        ResultSet result = gCon().GetRecordset(call);
        std::vector<Style> styles;
        for (; !result.atEnd(); result.next())
            styles.push_back({result.value(QStringLiteral("name")).toString(), result.value(QStringLiteral("image")).toString(),
                              QString::number(Conv::toLong(result.value(QStringLiteral("article_id"))))});
        if (styles.size() > size_t(StylePlaces)) {
            modError::LogError(SornError::OwnError,
                               QStringLiteral("%1 matching styles found no place in the row and are not shown")
                                   .arg(styles.size() - size_t(StylePlaces)),
                               QStringLiteral("sorn"), 200, QString::fromLatin1(Module), QStringLiteral("FilterDoorTypes"));
            styles.resize(size_t(StylePlaces));
        }

        frame.step(300);
        for (size_t place = 0; place < styles.size(); ++place) {
            QLabel *label = controls_.styleLabels[place];
            PictureBox *picture = controls_.stylePictures[place];
            label->setText(StyleCaption(styles[place].name));
            label->show();
            picture->show();
            picture->setEnabled(true);
            picture->setProperty("Tag", styles[place].tag);
            // The box is cleared before drawing, so a picture that fails does not leave the
            // previous style's picture showing in this place.
            picture->surface().Cls();
            picture->surface().Refresh();
            // A picture that cannot be read leaves its box empty; the style keeps its place.
            frame.attempt(300, [&] { modRender::DrawPictureFitted(stylePicture(styles[place].image), picture->surface()); });
        }

        frame.step(400);
        for (size_t place = styles.size(); place < size_t(StylePlaces); ++place) {
            controls_.styleLabels[place]->hide();
            PictureBox *picture = controls_.stylePictures[place];
            picture->hide();
            picture->setEnabled(false);
            // Clearing the tag makes a later choice of this place keep the door set's style.
            picture->setProperty("Tag", QString());
        }

        frame.step(500);
        // With no styles, place 0 has no tag after the loop above, so the door set keeps its style
        // while place 0's border is still set visible.
        picDoorTypeSelect_Click(0);
    });
}

void DoorChooserPanel::optFillings_Click()
{
    ErrorFrame frame(Module, "optFillings_Click");
    WaitCursor busy;
    frame.run([&] {
        frame.step(100);
        // Order matters: profiles are narrowed by the filling, and dividers by the filling and the
        // profile, so each group is filled before a group below it reads its tag.
        FillProfileChoices();
        FillDividersChoices();
        FilterDoorTypes();
    });
}

void DoorChooserPanel::optProfiles_Click()
{
    ErrorFrame frame(Module, "optProfiles_Click");
    WaitCursor busy;
    frame.run([&] {
        frame.step(100);
        FillDividersChoices();
        FilterDoorTypes();
    });
}

void DoorChooserPanel::optDividers_Click()
{
    ErrorFrame frame(Module, "optDividers_Click");
    WaitCursor busy;
    frame.run([&] {
        frame.step(100);
        // One filling per door has no dividers, so nothing to keep apart.
        const bool noDividers = Conv::val(GetSelectedDividerTag()) == 1;
        if (noDividers)
            controls_.separate[1]->setChecked(true);
        for (QRadioButton *option : controls_.separate)
            option->setEnabled(!noDividers);

        frame.step(200);
        FilterDoorTypes();
    });
}

void DoorChooserPanel::optSeparateFillings_Click()
{
    ErrorFrame frame(Module, "optSeparateFillings_Click");
    WaitCursor busy;
    frame.run([&] {
        frame.step(100);
        FilterDoorTypes();
    });
}

void DoorChooserPanel::picDoorTypeSelect_Click(int16_t index)
{
    ErrorFrame frame(Module, "picDoorTypeSelect_Click");
    frame.run([&] {
        frame.step(100);
        // The index is checked before any border changes, so a bad index raises a subscript error
        // and leaves the row as it was.
        if (index < 0 || index >= StylePlaces)
            raiseError(ErrNo::Subscript);
        for (PictureBox *picture : controls_.stylePictures)
            border(picture)->setVisible(picture == controls_.stylePictures[size_t(index)]);

        frame.step(200);
        const QString tag = tagOf(controls_.stylePictures[size_t(index)]);
        if (tag.isEmpty())
            return;
        // The door set is reached through the DoorSet function at the moment of the choice, and
        // the tag is read as a long for LetStyle.
        doors_().LetStyle(Conv::toLong(QVariant(tag)));
    });
}
