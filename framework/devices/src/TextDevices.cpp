/*
 * Provides two text output devices: one writes to a file, the other forwards text to a viewer
 * window. Setting FileName truncates the file and leaves it open. EndDraw closes it, and BeginDraw
 * reopens it for append, so each draw pass adds to what earlier passes wrote. Close errors are
 * thrown from SetFileName and EndDraw, but the destructor only posts them as a protocol message.
 * The window device runs viewer calls through guarded, except Write and WriteLine, whose viewer
 * errors reach the caller.
 */
#include "framework/TextDevices.h"

#include <cerrno>
#include <system_error>

#include "framework/E_Class.h"
#include "framework/Messages.h"
#include "framework/Services.h"
#include "framework/reflect_builder.h"
#include "platform/errors.h"
#include "platform/paths.h"

namespace lhp {

namespace {

// The message is the generic_category text for an errno value: a fixed code such as ENOENT, or
// errno after a failed call.
[[noreturn]] void raiseIo(int error)
{
    throw EInOutError(std::generic_category().message(error));
}

// Runs a window operation; the window's errors never reach the writer.
template <class F> void guarded(F&& f) noexcept
{
    // The catch-all is required: an exception leaving this noexcept function would call
    // std::terminate instead of being dropped.
    try {
        f();
    } catch (...) {
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
TTextFileDevice::~TTextFileDevice()
{
    // A destructor must not throw, so a close failure becomes a posted message, and even the
    // posting is wrapped so nothing escapes.
    const std::string error = close();
    if (!error.empty()) {
        try {
            PostTextMessage(msg::ProtocolText, "TTextFileDevice " + name_ + ": " + error);
        } catch (...) {
        }
    }
}

// Returns the name only while a file is open. After EndDraw, or after a failed open, it is empty
// even though name_ is still kept.
std::string TTextFileDevice::GetFileName() const { return file_ ? name_ : std::string(); }

void TTextFileDevice::SetFileName(const std::string& name)
{
    // The old file is closed before the new name is checked, so a rejected name leaves no file
    // open but keeps the old name_ for a later BeginDraw.
    const std::string error = close();
    if (!error.empty()) throw EInOutError(error);
    // Names longer than kMaxFileName fail with ENAMETOOLONG before name_ changes.
    if (name.size() > kMaxFileName) raiseIo(ENAMETOOLONG);
    name_ = name;
    // "wb" creates or truncates the file. If the open throws, name_ is already replaced but file_
    // stays null.
    open("wb");
}

void TTextFileDevice::open(const char* mode)
{
    const auto path = paths::resolveForCreate(name_);
    // An empty result from resolveForCreate means no usable path and is reported as ENOENT.
    if (!path) raiseIo(ENOENT);
    std::FILE* f = std::fopen(path->c_str(), mode);
    if (!f) raiseIo(errno);
    file_ = f;
}

std::string TTextFileDevice::close()
{
    if (!file_) return {};
    // errno is cleared first so a failing fclose that sets no code is still reported, as EIO.
    errno = 0;
    const bool failed = std::fclose(file_) != 0;
    const int error = errno;
    // file_ is cleared even on failure, because the stream may not be used after fclose in any
    // case.
    file_ = nullptr;
    return failed ? std::generic_category().message(error ? error : EIO) : std::string();
}

void TTextFileDevice::put(const std::string& bytes)
{
    // Without an open file, text is dropped silently; empty strings skip fwrite.
    if (!file_ || bytes.empty()) return;
    // A short write throws, using EIO when errno holds no code.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) raiseIo(errno ? errno : EIO);
}

void TTextFileDevice::Write(const std::string& text) { put(text); }
// Lines end in CR LF; binary mode writes them unchanged.
void TTextFileDevice::WriteLine(const std::string& text) { put(text + "\r\n"); }

void TTextFileDevice::BeginDraw()
{
    // The file reopens only if a name exists and nothing is open; "ab" keeps earlier passes'
    // output.
    if (file_ || name_.empty()) return;
    open("ab");
}

void TTextFileDevice::EndDraw()
{
    const std::string error = close();
    if (!error.empty()) throw EInOutError(error);
}

// ---------------------------------------------------------------------------------------------------------------
TMemoFormDevice::TMemoFormDevice()
{
    // If createTextViewer throws or returns null, viewer_ stays null and every method below does
    // nothing.
    guarded([&] {
        viewer_ = windowFactory().createTextViewer(*this);
        if (viewer_) viewer_->setDevice(this);
    });
}

TMemoFormDevice::~TMemoFormDevice()
{
    if (viewer_) {
        guarded([&] {
            // A viewer that reports closing is not called again; otherwise it is detached so it no
            // longer points at this device.
            if (!viewer_->closing()) viewer_->setDevice(nullptr);
        });
        viewer_ = nullptr;
    }
    // Pending messages are not processed here: nothing may re-enter a device being destroyed.
    guarded([&] { PostMessage(msg::Finished, nullptr, nullptr); });
}

int32_t TMemoFormDevice::geometry(int part) const
{
    // -1 is returned when there is no viewer or the viewer throws.
    int32_t v = -1;
    if (viewer_) guarded([&] { v = viewer_->geometry(part); });
    return v;
}

void TMemoFormDevice::setGeometry(int part, int32_t value)
{
    if (viewer_) guarded([&] { viewer_->setGeometry(part, value); });
}

std::string TMemoFormDevice::GetCaption() const
{
    std::string text;
    if (viewer_) guarded([&] { text = viewer_->caption(); });
    return text;
}

void TMemoFormDevice::SetVisible(bool visible)
{
    if (viewer_) guarded([&] { viewer_->setVisible(visible); });
}

void TMemoFormDevice::SetCaption(const std::string& text)
{
    if (viewer_) guarded([&] { viewer_->setCaption(text); });
}

TColor TMemoFormDevice::GetTextColor()
{
    TColor c = 0;
    if (viewer_) guarded([&] { c = viewer_->textColor(); });
    return c;
}

void TMemoFormDevice::SetTextColor(TColor color)
{
    if (viewer_) guarded([&] {
            // The setter is called only when the colour actually changes.
            if (viewer_->textColor() != color) viewer_->setTextColor(color);
        });
}

void TMemoFormDevice::Clear()
{
    if (viewer_) guarded([&] { viewer_->clear(); });
}

void TMemoFormDevice::Write(const std::string& text)
{
    // Unguarded: unlike the other window calls, viewer errors propagate to the writer.
    if (viewer_) viewer_->addText(text);
}

void TMemoFormDevice::WriteLine(const std::string& text)
{
    if (viewer_) viewer_->addLine(text);
}

void TMemoFormDevice::BeginDraw()
{
    if (viewer_) guarded([&] { viewer_->beginOutput(); });
}

void TMemoFormDevice::EndDraw()
{
    if (viewer_) guarded([&] { viewer_->endOutput(); });
}

// The setter creates or empties the named file, so the name is never stored: reading a model file (or cloning a
// device) must not touch a file on disk.
NBX_PROPERTIES(TTextFileDevice, p)
{
    p.prop("FileName", &TTextFileDevice::GetFileName, &TTextFileDevice::SetFileName).stored(false);
}
NBX_PROPERTIES(TMemoFormDevice, p)
{
    // Unlike FileName, the geometry and caption properties are stored with the device.
    p.prop("Left", &TMemoFormDevice::GetLeft, &TMemoFormDevice::SetLeft);
    p.prop("Top", &TMemoFormDevice::GetTop, &TMemoFormDevice::SetTop);
    p.prop("Width", &TMemoFormDevice::GetWidth, &TMemoFormDevice::SetWidth);
    p.prop("Height", &TMemoFormDevice::GetHeight, &TMemoFormDevice::SetHeight);
    p.prop("Caption", &TMemoFormDevice::GetCaption, &TMemoFormDevice::SetCaption);
}

void registerTextDeviceClasses(TNebixClasses& registry)
{
    registry.AddClass(&TTextFileDevice::staticClassInfo());
    registry.AddClass(&TMemoFormDevice::staticClassInfo());
}

} // namespace lhp
