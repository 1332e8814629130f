/*
 * Prints a whole project in a fixed order: overview, furnishing list, door list, then the drawing
 * of each view, stopping early whenever a section sets state.stop. GetPageCount runs the same path
 * as a dry run to count pages, and the dry run cancels the job instead of ending it. A scope guard
 * undoes the printer job and the wait box if the run throws. SetVatDivisor and PriceText share the
 * module's print state, so every price printed afterwards uses the divisor last set.
 */
#include "modPrint.h"

#include "DrawSurface.h"
#include "MoneyFormat.h"
#include "SornProject.h"
#include "frmStandBy.h"

#include <QScopeGuard>

namespace modPrint {

void PrintProject(SornProject &project, DrawSurface *target, bool withOrderCondition)
{
    PrintState &state = State();
    state.output = target;
    DrawSurface &output = Output();
    const bool printing = output.isPrinter() && !state.dryRun;
    if (printing)
        frmStandBy::Display();
    // A run that fails leaves no printer document and no wait box behind.
    auto failed = qScopeGuard([&] {
        CancelPrinting();
        frmStandBy::Unload();
    });

    ResetPages();
    // The price column is placed 100 units left of the page's right edge.
    state.priceColumn = Conv::toInteger(RightEdge() - 100);

    const auto finish = [&] {
        // Dismissing the guard keeps CancelPrinting from running on a finished or stopped run. The
        // wait box is unloaded only if it was shown.
        failed.dismiss();
        if (printing)
            frmStandBy::Unload();
    };
    if (project.t_PrintOverview) {
        PrintOverview(project, nullptr, withOrderCondition);
        if (state.stop)
            return finish();
    }
    if (project.t_PrintList) {
        PrintFurnishingList(project);
        if (state.stop)
            return finish();
    }
    if (project.gDoors()->gType != 15) {
        PrintDoorList(project);
        if (state.stop)
            return finish();
    }
    {
        const int16_t remembered = project.CurrentView;
        // CurrentView is restored however the loop ends, whether it completes, stops or throws.
        const auto restoreView = qScopeGuard([&] { project.CurrentView = remembered; });
        for (int16_t i = 0; i < project.TotalViews; ++i) {
            project.CurrentView = i;
            // Every view is visited even when drawings are not printed, so state.stop is still
            // checked once per view.
            if (project.t_PrintDesign)
                PrintDrawing(project);
            if (state.stop)
                return finish();
        }
    }
    if (state.dryRun)
        CancelPrinting();
    else
        EndPrinting();
    finish();
}

int16_t GetPageCount(SornProject &project)
{
    PrintState &state = State();
    state.dryRun = true;
    // The dry-run flag is cleared on return and on exception, so later real prints are not
    // cancelled.
    const auto endDryRun = qScopeGuard([&] { state.dryRun = false; });
    PrintProject(project, nullptr, false);
    // A project that prints nothing still reports 1 page.
    return std::max<int16_t>(state.pageNumber, 1);
}

void SetVatDivisor(double divisor)
{
    // The divisor is checked before it replaces the one PriceText uses.
    MoneyFormat::checkDivisor(divisor);
    State().vatDivisor = divisor;
}

QString PriceText(Currency amount)
{
    // Formats the amount with the current VAT divisor and the translated currency acronym.
    return MoneyFormat::format(amount, State().vatDivisor, Translated(QStringLiteral("GENERIC_CURRENCY_ACR")));
}

} // namespace modPrint
