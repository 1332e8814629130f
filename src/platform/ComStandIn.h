#pragma once

// What a control library and its host share: result codes, the interfaces a control exposes, the
// signatures of a control library's entry points and the control registry file. Header-only and on
// Qt alone, because libvantor.so compiles against it and links no library of ours.

#include "AtomicFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>
#include <QVariant>
#include <QVariantList>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace Com {

// Result codes, with the values the classic component model gives them. Below 0 is a failure.
using HRESULT = int32_t;

constexpr HRESULT hr(uint32_t value) { return static_cast<HRESULT>(value); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = hr(0x80004001);
constexpr HRESULT E_POINTER = hr(0x80004003);
constexpr HRESULT E_FAIL = hr(0x80004005);
constexpr HRESULT E_UNEXPECTED = hr(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = hr(0x8007000E);
constexpr HRESULT E_INVALIDARG = hr(0x80070057);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = hr(0x80020003);
constexpr HRESULT DISP_E_TYPEMISMATCH = hr(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = hr(0x80020006);
constexpr HRESULT DISP_E_EXCEPTION = hr(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = hr(0x8002000A);
constexpr HRESULT DISP_E_BADPARAMCOUNT = hr(0x8002000E);
constexpr HRESULT OLE_E_BLANK = hr(0x80040007);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hr(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = hr(0x80040154);
constexpr HRESULT SELFREG_E_TYPELIB = hr(0x80040200);
constexpr HRESULT SELFREG_E_CLASS = hr(0x80040201);
constexpr HRESULT CONNECT_E_NOCONNECTION = hr(0x80040200);
constexpr HRESULT CO_E_DLLNOTFOUND = hr(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = hr(0x800401F9);
constexpr HRESULT RPC_E_WRONG_THREAD = hr(0x8001010E);

constexpr bool failed(HRESULT result) { return result < 0; }
constexpr bool succeeded(HRESULT result) { return result >= 0; }

// A short text for the codes above; the code in hexadecimal for any other.
inline QString resultText(HRESULT result)
{
    switch (static_cast<uint32_t>(result)) {
    case 0x00000000: return QStringLiteral("Success");
    case 0x00000001: return QStringLiteral("False");
    case 0x80004001: return QStringLiteral("Not implemented");
    case 0x80004003: return QStringLiteral("Invalid pointer");
    case 0x80004005: return QStringLiteral("Unspecified error");
    case 0x8000FFFF: return QStringLiteral("Catastrophic failure");
    case 0x8007000E: return QStringLiteral("Out of memory");
    case 0x80070057: return QStringLiteral("Invalid argument");
    case 0x80020003: return QStringLiteral("Member not found");
    case 0x80020005: return QStringLiteral("Type mismatch");
    case 0x80020006: return QStringLiteral("Unknown name");
    case 0x80020009: return QStringLiteral("Exception occurred");
    case 0x8002000A: return QStringLiteral("Overflow");
    case 0x8002000E: return QStringLiteral("Invalid number of parameters");
    case 0x80040007: return QStringLiteral("No object");
    case 0x80040111: return QStringLiteral("Class not available");
    case 0x80040154: return QStringLiteral("Class not registered");
    case 0x80040200: return QStringLiteral("Type library registration failed");
    case 0x80040201: return QStringLiteral("Class registration failed");
    case 0x800401F8: return QStringLiteral("Library not found");
    case 0x800401F9: return QStringLiteral("Error in the library");
    case 0x8001010E: return QStringLiteral("Called from the wrong thread");
    default: break;
    }
    return QStringLiteral("Error 0x%1").arg(static_cast<uint32_t>(result), 8, 16, QLatin1Char('0')).toUpper();
}

// What a failed call with DISP_E_EXCEPTION tells about the failure.
struct ExcepInfo
{
    HRESULT code = S_OK; // the failure's own code
    QString source;
    QString description;
};

enum class InvokeKind { Method = 1, PropertyGet = 2, PropertyPut = 4 };

// Stock event ids and the masks they carry.
constexpr int32_t DISPID_MOUSEMOVE = -606;
constexpr int32_t DISPID_MOUSEUP = -607;
constexpr int16_t LeftButton = 1, RightButton = 2, MiddleButton = 4;
constexpr int16_t ShiftMask = 1, CtrlMask = 2, AltMask = 4;

// Where a control's events go. Called synchronously, on the control's thread.
class IEventSink
{
public:
    virtual void Fire(int32_t dispId, const QVariantList &arguments) = 0;

protected:
    ~IEventSink() = default;
};

// What the host offers a control it created.
class IControlSite
{
public:
    // A modal message with an OK button.
    virtual void ShowMessage(const QString &caption, const QString &text) = 0;

protected:
    ~IControlSite() = default;
};

// An object a class factory made: a control or a property page. It lives as long as its window;
// the host ends it by deleting Window().
class IControl
{
public:
    virtual QWidget *Window() = 0;
    virtual HRESULT SetClientSite(IControlSite *site) = 0;
    // The dispatch id of a member name (letter case ignored).
    virtual HRESULT GetIDsOfNames(const QString &name, int32_t *dispId) = 0;
    // Calls a member: arguments in declaration order; `result` and `info` may be null.
    virtual HRESULT Invoke(int32_t dispId, InvokeKind kind, const QVariantList &arguments, QVariant *result,
                           ExcepInfo *info) = 0;
    // Connects an event sink; events go to every sink in the order they were connected.
    virtual HRESULT Advise(IEventSink *sink, uint32_t *cookie) = 0;
    virtual HRESULT Unadvise(uint32_t cookie) = 0;
    virtual HRESULT DoVerb(int32_t verb) = 0;
    virtual QString ClassId() const = 0;
    virtual uint32_t MiscStatus() const = 0;

protected:
    ~IControl() = default;
};

class IClassFactory
{
public:
    // A new object, a child of `parent` (which may be null).
    virtual HRESULT CreateInstance(QWidget *parent, IControl **object) = 0;
    // While locked, the library reports that it is in use.
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The entry points of a control library, by name.
extern "C" {
using DllGetClassObjectFn = HRESULT (*)(const char *classId, IClassFactory **factory); // classId "{...}"
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
}

// The control registry: a text file laid out like a registry export. Keys are written
// "[HKEY_CLASSES_ROOT\CLSID\{...}]", followed by their values, `@="..."` for the default value and
// `"Name"="..."` for a named one, with `\` and `"` escaped by a backslash. Key and value names
// are compared without regard to letter case. A value of another type (`dword:...`, `hex:...`) may
// go on over lines ending in `\`. Every value read is written back exactly as it stood in the
// file, whatever its kind; only values the program sets are written in the program's own form.
// The file is UTF-8 text; any other is refused rather than rewritten with altered values.
class Registry
{
public:
    static constexpr const char *Root = "HKEY_CLASSES_ROOT";

    struct Value
    {
        QString name; // empty: the default value
        QString data;
        bool isString = true; // else `data` is the text after '=' with its continuation lines joined
        QString asRead;       // the value's lines as they stood in the file; empty for a value set here
    };

    struct Key
    {
        QString path;
        std::vector<Value> values;
    };

    // SORN_CONTROLS when set, else controls.reg in the given folder.
    static QString location(const QString &defaultFolder)
    {
        const QString configured = qEnvironmentVariable("SORN_CONTROLS");
        if (!configured.isEmpty())
            return configured;
        return defaultFolder + QStringLiteral("/controls.reg");
    }

    // Reads the file; a missing file is an empty registry. False with `error` set when the file
    // exists but cannot be read or is no registry file.
    bool load(const QString &path, QString *error = nullptr)
    {
        keys_.clear();
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            return true;
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("cannot read %1").arg(path));
            return false;
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            setError(error, QStringLiteral("cannot read %1").arg(path));
            return false;
        }
        return parse(bytes, error);
    }

    // Like load(), for a file whose entries decide which code runs: a file owned by another user
    // (root excepted) or writable by others than its owner counts as unreadable.
    bool loadTrusted(const QString &path, QString *error = nullptr)
    {
        keys_.clear();
        const QFileInfo info(path);
        if (!info.exists())
            return true;
        const uint owner = info.ownerId();
        const bool foreignOwner = owner != uint(::getuid()) && owner != 0;
        const bool sharedWrite = info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther);
        if (!info.isFile() || foreignOwner || sharedWrite) {
            setError(error, QStringLiteral("%1 is not owned by this user or is writable by others").arg(path));
            return false;
        }
        return load(path, error);
    }

    // Replaces the whole file at once (AtomicFile::tryWrite), readable and writable by its owner
    // only. A failure leaves the old file as it was and returns false with the reason in `error`.
    bool save(const QString &path, QString *error = nullptr) const
    {
        return AtomicFile::tryWrite(path, serialize(), error, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    bool parse(const QByteArray &bytes, QString *error = nullptr)
    {
        keys_.clear();
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8(bytes);
        if (utf8.hasError()) {
            setError(error, QStringLiteral("not UTF-8 text"));
            return false;
        }
        const QStringList lines = text.split(QLatin1Char('\n'));
        Key *current = nullptr;
        bool header = true;
        for (qsizetype n = 0; n < lines.size(); ++n) {
            QString line = lines[n].trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (header) {
                header = false;
                if (line == QLatin1String("REGEDIT4") || line.startsWith(QLatin1String("Windows Registry Editor")))
                    continue;
            }
            if (line.startsWith(QLatin1Char('['))) {
                if (!line.endsWith(QLatin1Char(']')) || line.size() < 3 || line[1] == QLatin1Char('-')) {
                    setError(error, QStringLiteral("line %1: bad key").arg(n + 1));
                    return false;
                }
                current = &keyFor(line.mid(1, line.size() - 2));
                continue;
            }
            if (!current) {
                setError(error, QStringLiteral("line %1: value outside a key").arg(n + 1));
                return false;
            }
            Value value;
            value.asRead = line;
            qsizetype pos = 0;
            if (line.startsWith(QLatin1Char('@'))) {
                pos = 1;
            } else {
                const auto name = readQuoted(line, pos);
                if (!name) {
                    setError(error, QStringLiteral("line %1: bad value name").arg(n + 1));
                    return false;
                }
                value.name = *name;
            }
            if (pos >= line.size() || line[pos] != QLatin1Char('=')) {
                setError(error, QStringLiteral("line %1: '=' expected").arg(n + 1));
                return false;
            }
            ++pos;
            if (pos < line.size() && line[pos] == QLatin1Char('"')) {
                const auto data = readQuoted(line, pos);
                if (!data || pos != line.size()) {
                    setError(error, QStringLiteral("line %1: bad string value").arg(n + 1));
                    return false;
                }
                value.data = *data;
            } else {
                // A value of another type (hex:..., dword:...) may go on over lines ending in '\'.
                // Such a line takes the next one whatever it holds, an empty one at the end of
                // the file, so the value reads the same once lines follow it.
                value.isString = false;
                value.data = line.mid(pos);
                for (QString last = value.data; last.endsWith(QLatin1Char('\\'));) {
                    QString next = ++n < lines.size() ? lines[n] : QString();
                    if (next.endsWith(QLatin1Char('\r')))
                        next.chop(1);
                    value.asRead += QLatin1Char('\n') + next;
                    last = next.trimmed();
                    value.data.chop(1);
                    value.data += last;
                }
            }
            putValue(*current, value);
        }
        return true;
    }

    // The file's text: keys in path order, so equal contents give equal files.
    QByteArray serialize() const
    {
        std::vector<const Key *> sorted;
        for (const Key &key : keys_)
            sorted.push_back(&key);
        std::sort(sorted.begin(), sorted.end(), [](const Key *a, const Key *b) {
            return comparePaths(a->path, b->path) < 0;
        });
        QString text = QStringLiteral("REGEDIT4\n");
        for (const Key *key : sorted) {
            text += QStringLiteral("\n[") + key->path + QStringLiteral("]\n");
            for (const Value &value : key->values) {
                if (!value.asRead.isEmpty()) {
                    text += value.asRead;
                } else {
                    text += value.name.isEmpty() ? QStringLiteral("@") : quote(value.name);
                    text += QLatin1Char('=');
                    text += value.isString ? quote(value.data) : value.data;
                }
                text += QLatin1Char('\n');
            }
        }
        return text.toUtf8();
    }

    bool hasKey(const QString &path) const { return findKey(path) != nullptr; }

    // The string value `name` (empty: the default value) of a key, if it has one.
    std::optional<QString> value(const QString &path, const QString &name = QString()) const
    {
        const Key *key = findKey(path);
        if (!key)
            return std::nullopt;
        for (const Value &v : key->values) {
            if (v.isString && equalNames(v.name, name))
                return v.data;
        }
        return std::nullopt;
    }

    // Creates the key and the keys above it (below the root).
    void createKey(const QString &path)
    {
        const QStringList parts = path.split(QLatin1Char('\\'));
        for (qsizetype n = 2; n <= parts.size(); ++n)
            keyFor(parts.first(n).join(QLatin1Char('\\')));
    }

    void setValue(const QString &path, const QString &name, const QString &data)
    {
        createKey(path);
        putValue(keyFor(path), Value{name, data, true, QString()});
    }

    // Removes the key with everything below it; a missing key is no failure.
    void removeTree(const QString &path)
    {
        keys_.erase(std::remove_if(keys_.begin(), keys_.end(),
                                   [&](const Key &key) { return isSameOrBelow(key.path, path); }),
                    keys_.end());
    }

    bool hasSubkeys(const QString &path) const
    {
        return std::any_of(keys_.begin(), keys_.end(), [&](const Key &key) {
            return !equalNames(key.path, path) && isSameOrBelow(key.path, path);
        });
    }

    const std::vector<Key> &keys() const { return keys_; }

    static QString classKey(const QString &classId) { return QLatin1String(Root) + QStringLiteral("\\CLSID\\") + classId; }
    static QString rootKey(const QString &name) { return QLatin1String(Root) + QLatin1Char('\\') + name; }

    static bool equalNames(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

private:
    static void setError(QString *error, const QString &text)
    {
        if (error)
            *error = text;
    }

    static bool isSameOrBelow(const QString &path, const QString &top)
    {
        if (equalNames(path, top))
            return true;
        return path.size() > top.size() && path[top.size()] == QLatin1Char('\\')
               && equalNames(path.left(top.size()), top);
    }

    // Component by component, without regard to case, so that a key comes right before its subkeys.
    static int comparePaths(const QString &a, const QString &b)
    {
        const QStringList pa = a.split(QLatin1Char('\\'));
        const QStringList pb = b.split(QLatin1Char('\\'));
        for (qsizetype n = 0; n < std::min(pa.size(), pb.size()); ++n) {
            if (const int c = pa[n].compare(pb[n], Qt::CaseInsensitive); c != 0)
                return c;
        }
        return int(pa.size() - pb.size());
    }

    static QString quote(const QString &text)
    {
        QString out = QStringLiteral("\"");
        for (const QChar c : text) {
            if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
                out += QLatin1Char('\\');
            out += c;
        }
        return out + QLatin1Char('"');
    }

    // A quoted text at `pos`, with its escapes undone; `pos` ends just after the closing quote.
    static std::optional<QString> readQuoted(const QString &line, qsizetype &pos)
    {
        if (pos >= line.size() || line[pos] != QLatin1Char('"'))
            return std::nullopt;
        QString text;
        for (++pos; pos < line.size(); ++pos) {
            const QChar c = line[pos];
            if (c == QLatin1Char('"')) {
                ++pos;
                return text;
            }
            if (c == QLatin1Char('\\')) {
                if (++pos >= line.size())
                    return std::nullopt;
            }
            text += line[pos];
        }
        return std::nullopt;
    }

    const Key *findKey(const QString &path) const
    {
        for (const Key &key : keys_) {
            if (equalNames(key.path, path))
                return &key;
        }
        return nullptr;
    }

    Key &keyFor(const QString &path)
    {
        for (Key &key : keys_) {
            if (equalNames(key.path, path))
                return key;
        }
        keys_.push_back(Key{path, {}});
        return keys_.back();
    }

    static void putValue(Key &key, const Value &value)
    {
        for (Value &v : key.values) {
            if (equalNames(v.name, value.name)) {
                v = value;
                return;
            }
        }
        key.values.push_back(value);
    }

    std::vector<Key> keys_;
};

} // namespace Com
