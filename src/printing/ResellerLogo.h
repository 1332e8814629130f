#pragma once

#include <QImage>
#include <QSizeF>

#include <optional>

// The reseller's logo that every printed page shows at the top right. The main window provides it
// (from its hidden logo picture) and installs the provider when it is created; tests install a
// fake. Asking with none installed raises error 91.
class ResellerLogo
{
public:
    struct Picture
    {
        QImage image;
        QSizeF sizeTwips; // its own size on the page
    };

    virtual ~ResellerLogo() = default;
    // The logo, or none when the reseller has none.
    virtual std::optional<Picture> logo() = 0;

    // Installs the provider (not owned); nullptr removes it.
    static void install(ResellerLogo *provider);
    static ResellerLogo &installed();
};
