#pragma once

#include <functional>

class DrawSurface;
class SornProject;

// The print run of an offer, as the order sender needs it for the order copies: the offer
// printing installs it at start-up (one place of the user interface); tests install a recorder.
// The arguments: the project, the surface to print on (none: the printer), and whether the order
// conditions are printed too.
class ProjectPrinter
{
public:
    using Function = std::function<void(SornProject &project, DrawSurface *target, bool withOrderCondition)>;

    // Installs the print run; an empty function removes it.
    static void install(Function print);
    // The installed print run; error 91 when none is installed.
    static const Function &installed();
};
