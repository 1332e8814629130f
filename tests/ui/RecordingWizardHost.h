#pragma once

// The wizard's host for tests: records every call the wizard makes into the main window.

#include "WizardHost.h"

#include <QString>
#include <QStringList>

class RecordingWizardHost : public WizardHost
{
public:
    QStringList calls;

    void SetMarker(float x, float y) override { calls << QStringLiteral("SetMarker %1 %2").arg(x).arg(y); }
    void ShowDoorsInPreview(const CDoorContainer &) override { calls << QStringLiteral("ShowDoorsInPreview"); }
    void SetFloorWidthText(const QString &text) override { calls << QStringLiteral("SetFloorWidthText ") + text; }
    void RedrawDesign() override { calls << QStringLiteral("RedrawDesign"); }
    void ClearModulePreview() override { calls << QStringLiteral("ClearModulePreview"); }
    void PopulatePlaceCats() override { calls << QStringLiteral("PopulatePlaceCats"); }
};
