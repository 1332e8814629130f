#pragma once

#include "Twips.h"

#include <QString>
#include <QWidget>

#include <type_traits>

namespace TwipsLayout {

// A control of the given kind under `parent`, named (its objectName), at its design place in
// twips; with the caption when the kind takes one and the caption is not null.
template <typename Control>
Control *place(QWidget *parent, const QString &name, int left, int top, int width, int height,
               const QString &caption = QString())
{
    Control *control = nullptr;
    if constexpr (std::is_constructible_v<Control, QString, QWidget *>)
        control = caption.isNull() ? new Control(parent) : new Control(caption, parent);
    else
        control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width), Twips::toPixels(height));
    return control;
}

} // namespace TwipsLayout
