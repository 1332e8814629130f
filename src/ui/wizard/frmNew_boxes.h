#pragma once

// Small helpers of the wizard's measurement boxes, shared by the measurement step and Forward.

#include "CDoorContainer.h"
#include "PicViewerWidget.h"
#include "WizardMeasures.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace frmNewBoxes {

// The wizard door set's style limits, each read when first asked for.
inline WizardMeasures::Limits styleLimits(CDoorContainer &doors)
{
    using WizardMeasures::Limit;
    return [&doors](Limit which) {
        switch (which) {
        case Limit::MinDoorWidth:
            return doors.MinDoorWidth();
        case Limit::MaxDoorWidth:
            return doors.MaxDoorWidth();
        case Limit::MinOverlap:
            return doors.MinOverlap();
        case Limit::MaxOverlap:
            return doors.MaxOverlap();
        case Limit::DefaultOverlap:
            return doors.DefaultOverlap();
        case Limit::MinDoorHeight:
            return doors.MinDoorHeight();
        case Limit::MaxDoorHeight:
            return doors.MaxDoorHeight();
        }
        return 0.0f;
    };
}

// The box's text in pure red, or in the palette's own text colour. A disabled box keeps the
// standard text colour of a disabled box either way.
inline void setRed(QLineEdit *box, bool red)
{
    QPalette p = box->palette();
    const QPalette standard = QApplication::palette(box);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Text, red ? QColor(255, 0, 0) : standard.color(group, QPalette::Text));
    p.setColor(QPalette::Disabled, QPalette::Text, standard.color(QPalette::Disabled, QPalette::Text));
    box->setPalette(p);
}

// A box enabled on the window colour, or disabled on the button face; the colours of each state
// (active, inactive, disabled) are the standard ones of that state.
inline void switchBox(QWidget *box, bool on)
{
    box->setEnabled(on);
    QPalette p = box->palette();
    const QPalette standard = QApplication::palette(box);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, standard.color(group, on ? QPalette::Base : QPalette::Button));
    box->setPalette(p);
}

// Selects the viewer's first entry; an empty viewer keeps nothing selected.
inline void selectFirst(PicViewerWidget &viewer)
{
    const QList<PicViewerWidget::EntryInfo> entries = viewer.entries();
    if (!entries.isEmpty())
        viewer.SelectItem(entries.first().id);
}

} // namespace frmNewBoxes
