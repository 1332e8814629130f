#pragma once

// What the control's tests use to stand in for a host: a client site and event sink that record
// what the control tells them, and a short way to call a member by dispatch id.
#include "ComStandIn.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

struct ControlProbe : Com::IControlSite, Com::IEventSink
{
    struct Message
    {
        QString caption;
        QString text;
    };
    struct Event
    {
        int32_t dispId;
        QVariantList arguments;
    };

    void ShowMessage(const QString &caption, const QString &text) override { messages.push_back({caption, text}); }
    void Fire(int32_t dispId, const QVariantList &arguments) override { events.push_back({dispId, arguments}); }

    // The events with that id, in order.
    std::vector<QVariantList> eventsOf(int32_t dispId) const
    {
        std::vector<QVariantList> found;
        for (const Event &event : events) {
            if (event.dispId == dispId)
                found.push_back(event.arguments);
        }
        return found;
    }

    // Connects to the control as its site and sink.
    void attach(Com::IControl &control)
    {
        control.SetClientSite(this);
        uint32_t cookie = 0;
        control.Advise(this, &cookie);
    }

    std::vector<Message> messages;
    std::vector<Event> events;
};

// The outcome of one call.
struct CallResult
{
    Com::HRESULT result = Com::S_OK;
    QVariant value;
    Com::ExcepInfo info;
};

inline CallResult invoke(Com::IControl &control, int32_t dispId, const QVariantList &arguments = {},
                         Com::InvokeKind kind = Com::InvokeKind::Method)
{
    CallResult call;
    call.result = control.Invoke(dispId, kind, arguments, &call.value, &call.info);
    return call;
}

// A solid picture file.
inline QString writePicture(const QString &path, const QColor &colour, int width = 20, int height = 20)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG") ? path : QString();
}

// The colour at the centre of a loaded picture, as RGB.
inline QRgb centreColour(const QImage &picture)
{
    if (picture.isNull())
        return 0;
    return picture.pixel(picture.width() / 2, picture.height() / 2) | 0xff000000u;
}
