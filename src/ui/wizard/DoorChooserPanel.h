#pragma once

#include "DoorChooser.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class CDoorContainer;
class PictureBox;
class QFrame;
class QLabel;
class QRadioButton;

// The door chooser on the controls it is given: four option groups that narrow the catalogue's
// styles (filling type, profile group, dividers, separate fillings) and a row of up to eight
// matching styles, a click on one making it the style of the door set.
//
// Each option carries its key in the dynamic property "Tag"; a "don't know" option has the tag "0".
// A fill ends by selecting its group's "don't know" option and running the group's reaction, as a
// user's choice does, so that the groups below it and the styles are narrowed again. The groups'
// options must be exclusive within their group (radio buttons of one parent each).
//
// Every procedure runs under the error frame of the window "frmNew" with its own name: a failure
// is logged and the procedure ends, leaving what it had done. A failed catalogue call leaves the
// group or the row as it was.
class DoorChooserPanel : public QObject
{
public:
    struct Controls
    {
        std::array<QRadioButton *, DoorChooser::FillingPlaces> fillings{};
        std::array<QRadioButton *, DoorChooser::ProfilePlaces> profiles{};
        std::array<QRadioButton *, DoorChooser::DividerPlaces> dividers{};
        std::array<QRadioButton *, DoorChooser::SeparatePlaces> separate{}; // "yes" (tag "1"), "no" (tag "0")
        std::array<QLabel *, DoorChooser::StylePlaces> styleLabels{};
        std::array<PictureBox *, DoorChooser::StylePlaces> stylePictures{};
    };
    using DoorSet = std::function<CDoorContainer &()>;

    // Connects the options' clicks to the reactions and the style pictures' clicks to the choice
    // of a style, and gives each style picture its (hidden) border.
    DoorChooserPanel(const Controls &controls, DoorSet doors, QObject *parent = nullptr);

    void FillFillingChoices();
    void FillProfileChoices();
    void FillDividersChoices();

    // The tag of the group's first selected option, or empty when none is selected.
    QString GetSelectedFillingTag() const;
    QString GetSelectedProfileTag() const;
    QString GetSelectedDividerTag() const;
    QString GetSelectedSeparateFillingsTag() const;

    // Fills the row with the styles of the current choices and chooses place 0. Unused places are
    // hidden and disabled and lose their tags; with no matching style the door set keeps its style.
    void FilterDoorTypes();

    // Reactions to a choice in a group, each with the busy pointer.
    void optFillings_Click();
    void optProfiles_Click();
    void optDividers_Click();
    void optSeparateFillings_Click();

    // Frames the style picture of the place, and its style (the tag) becomes the door set's style;
    // a place without a tag keeps the style.
    void picDoorTypeSelect_Click(int16_t index);

    // The border that shows the chosen style picture.
    static QFrame *border(const PictureBox *picture);

private:
    template <size_t N>
    void applyLayout(const std::array<QRadioButton *, N> &options, const DoorChooser::GroupLayout &layout,
                     const char *procedure, int32_t step);

    Controls controls_;
    DoorSet doors_;
};
