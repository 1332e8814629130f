// The help panel's pointer texts: the control under the mouse explains itself, a frame's empty
// background clears the text; the door-count combo box reports its moves through its handler.

#include "frmNew.h"

#include "CComboMouseHandler.h"
#include "ErrorFrame.h"
#include "TextTranslator.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// Gives each listed control a help key in helpKeys_ and makes the form its event filter, with
// mouse tracking on so moves arrive with no button held. The listed frames go into
// helpClearingFrames_ the same way, so moving over their bare background is seen too. The
// door-count combo instead gets a CComboMouseHandler, whose MouseMove signal writes the door-count
// help text into lblMouseOverHelp.
void frmNew::buildHelpTexts()
{
    const auto help = [this](QWidget *control, const char *key) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
        // Keys may be shared; for example, both setback boxes in all three views map to
        // SET_BACK_HELP.
        helpKeys_.insert(control, QString::fromLatin1(key));
    };
    help(txtHeight, "IN_HEIGHT_HELP");
    for (int i = 0; i < 3; ++i) {
        help(txtWidth[i], "IN_WIDTH_HELP");
        help(txtDepth[i], "DEPTH_HELP");
        help(txtSetbackLeft[i], "SET_BACK_HELP");
        help(txtSetbackRight[i], "SET_BACK_HELP");
    }
    help(txtDoorOverlap, "DOOR_OVERLAP_HELP");
    for (QRadioButton *option : optFillings)
        help(option, "HELP_FILLINGS");
    for (QRadioButton *option : optProfiles)
        help(option, "HELP_PROFILES");
    for (QRadioButton *option : optDividers)
        help(option, "HELP_DIVIDERS");
    for (QRadioButton *option : optSeparateFillings)
        help(option, "HELP_SEPARATEFILLINGS");

    for (QFrame *frame : {fraMeasurements[0], fraMeasurements[1], fraMeasurements[2], frmDoorChoices, fraFillings,
                          fraProfiles, fraDividers, fraSeparateFillings}) {
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
        helpClearingFrames_.insert(frame);
    }
}

void frmNew::SetComboForMouseMove()
{
    ErrorFrame frame("frmNew", "SetComboForMouseMove");
    frame.run([&] {
        frame.step(100);
        // The old handler is deleted first, so repeated calls leave one handler attached to the
        // combo.
        delete mobjDoorNo;
        mobjDoorNo = new CComboMouseHandler(this);
        connect(mobjDoorNo, &CComboMouseHandler::MouseMove, this,
                [this](int16_t button, int16_t shift, float x, float y) { mobjDoorNo_MouseMove(button, shift, x, y); });
        frame.step(200);
        // The signal is connected before the handler is attached to the combo.
        mobjDoorNo->Attach(cmbDoorNo);
    });
}

// The arguments are ignored: any move over the combo shows the same text.
void frmNew::mobjDoorNo_MouseMove(int16_t, int16_t, float, float)
{
    ErrorFrame frame("frmNew", "mobjDoorNo_MouseMove");
    frame.run([&] { lblMouseOverHelp->setText(translated(QStringLiteral("NO_DOORS_HELP"))); });
}
