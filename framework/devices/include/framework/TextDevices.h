#pragma once
// Devices that write text instead of drawing: into a text file, and into a text-viewer window (the main tool's
// protocol window is one).
#include <cstdio>
#include <string>

#include "framework/Devices.h"

namespace lhp {

class TextViewer;

class TTextFileDevice : public TDevice {
    NBX_CLASS(TTextFileDevice, TDevice, "TextDevices")
public:
    // Closes the file; a close error becomes a protocol text (code 8), never an exception.
    ~TTextFileDevice() override;

    // The name while the file is open for writing, else empty.
    std::string GetFileName() const;
    // Closes an open file, assigns the name and creates (truncates) the file. I/O failures raise EInOutError.
    void SetFileName(const std::string& name);

    intptr_t GetHandle() override { return 0; }
    void SetVisible(bool) override {}
    void Clear() override {}
    void Write(const std::string& text) override;
    void WriteLine(const std::string& text) override;
    // Keeps a file open for writing; otherwise reopens the assigned name for appending.
    void BeginDraw() override;
    void EndDraw() override;
    void ReservedOperation() override {}
    void SetupPage(int32_t) override {}

    static constexpr std::size_t kMaxFileName = 260;

private:
    void open(const char* mode);
    // Closes the file; answers the error text of a failed close (empty on success).
    std::string close();
    void put(const std::string& bytes);

    std::string name_;
    std::FILE* file_ = nullptr;
};

class TMemoFormDevice : public TDevice {
    NBX_CLASS(TMemoFormDevice, TDevice, "TextDevices")
public:
    // Opens its window through the window factory; headless there is none.
    TMemoFormDevice();
    // Detaches from the window (unless it is closing) and posts code 3 with no receiver.
    ~TMemoFormDevice() override;

    TextViewer* Viewer() const { return viewer_; }
    // The window tells its device that it is gone.
    void DetachViewer() { viewer_ = nullptr; }

    int32_t GetLeft() const { return geometry(0); }
    void SetLeft(int32_t v) { setGeometry(0, v); }
    int32_t GetTop() const { return geometry(1); }
    void SetTop(int32_t v) { setGeometry(1, v); }
    int32_t GetWidth() const { return geometry(2); }
    void SetWidth(int32_t v) { setGeometry(2, v); }
    int32_t GetHeight() const { return geometry(3); }
    void SetHeight(int32_t v) { setGeometry(3, v); }
    std::string GetCaption() const;

    intptr_t GetHandle() override { return 0; }
    void SetVisible(bool visible) override;
    void SetCaption(const std::string& text) override;
    TColor GetTextColor() override;
    void SetTextColor(TColor color) override;
    void Clear() override;
    void Write(const std::string& text) override;
    void WriteLine(const std::string& text) override;
    void BeginDraw() override;
    void EndDraw() override;
    void ReservedOperation() override {}
    void SetupPage(int32_t) override {}

private:
    int32_t geometry(int part) const;
    void setGeometry(int part, int32_t value);
    TextViewer* viewer_ = nullptr;
};

void registerTextDeviceClasses(TNebixClasses& registry);

} // namespace lhp
