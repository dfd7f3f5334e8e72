#pragma once
// Model files: element trees in the current format (magic "NBX0") and in the older filer format ("TPF0").
//
// This is the buffer level: the writers build the whole file in memory and the readers work on the whole file read
// into memory. The tools that take file names (TSave, TLoad, TSaver, TLoader) sit on top of it; tests and the fuzz
// target use this level directly.
//
// Current format: magic, three header strings (format label, version label, comment), then one list of records.
// A class definition (-1, class name, class index, list of property name and kind) comes before the first element
// record of its class; an element record is the class index, the element number, the list of (property index,
// value) pairs and the children flag with the numbers of the element's own elements. Elements are written after
// their own elements, so children lists only name elements written before.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Elements.h"

namespace lhp {

namespace modelfile {

inline constexpr std::string_view kMagic = "NBX0";
inline constexpr std::string_view kOldMagic = "TPF0";
inline constexpr std::string_view kFormatLabel = "PREVOD99";
inline constexpr std::string_view kVersionLabel = "2000.01 ";
inline constexpr std::string_view kNoComment = "No comment";
// The comment of a file that holds references to elements written after the referring one; only such files have
// reference numbers above the last element read, which the reader resolves at the end.
inline constexpr std::string_view kForwardComment = "Forward references";
inline constexpr std::string_view kDefaultOldFileName = "NEBIX.NBX";

// Limits that keep hostile files from exhausting the stack of the reader, of destruction and of later walks.
inline constexpr int kMaxInlineDepth = 64;
inline constexpr int kMaxTreeDepth = 1000;

// What the writers and readers report while they work. The tools route it into framework messages (text message
// code 8 for the protocol window, the progress protocol), the notifier's hourglass and error boxes, and the
// message pump.
class Events {
public:
    virtual ~Events() = default;
    virtual void textMessage(const std::string& text) = 0;
    virtual void startProgress(const std::string& name, int32_t min, int32_t max) = 0;
    virtual void reportProgress(int32_t value) = 0;
    virtual void reportProgressText(const std::string& text) = 0;
    virtual void endProgress() = 0;
    virtual void processPending() = 0;
    virtual void beginBusy() = 0;  // hourglass on
    virtual void endBusy() = 0;    // hourglass off
    virtual void errorBox(const std::string& text) = 0;
};

// Reports nothing: for callers that read or write model files with no protocol, progress or hourglass
// (benchmarks, plug-in start in tests).
class SilentEvents : public Events {
public:
    void textMessage(const std::string&) override {}
    void startProgress(const std::string&, int32_t, int32_t) override {}
    void reportProgress(int32_t) override {}
    void reportProgressText(const std::string&) override {}
    void endProgress() override {}
    void processPending() override {}
    void beginBusy() override {}
    void endBusy() override {}
    void errorBox(const std::string&) override {}
};

// ---------------------------------------------------------------------------------------------------------------
// Writer of the current format: the whole file for the tree of `input` (not none). Every written element keeps its
// number as ID; elements written inline get their former ID back. Errors (a failing getter) propagate; the
// progress and the hourglass end on every path.
std::string writeModel(Events& events, TElement* input, const std::string& fileName);

// Writer of the older format: the signature, a list of the elements' own stream data in post-order. The caller
// marks the tree first (MarkAll); elements the mark did not reach are left out.
std::string writeOldFormat(Events& events, TElement* input);

// ---------------------------------------------------------------------------------------------------------------
// Readers. Both answer the root read (none for an empty record list); the caller owns it. Elements that nobody
// owns and that are not the root (elements written inline that no element lists) stay alive in the keep-alive list.

// Reads either format by its magic. Errors: fewer than four bytes → EReadError "Stream read error"; an unknown
// magic → EBadStream; a damaged record → EBadStream with the byte position; other malformed values → EReadError.
// On any error every element read is freed.
// `container`, when given, names the list of the elements read while reading runs.
TElement* readModel(Events& events, std::string_view bytes, const std::string& fileName,
                    WeakRef<TQuickEntity>* container = nullptr);

// The older format alone. A wrong signature raises EReadError "Invalid stream format"; an unregistered class or a
// failing element shows an error box and answers none, with what was read freed.
TElement* readOldFormat(Events& events, std::string_view bytes);

// Held for the whole of a read: elements that act on the disk (the file elements) only store their values
// meanwhile, so reading a model file never renames, re-stamps or lists anything.
class ReadingScope {
public:
    ReadingScope();
    ~ReadingScope();
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;
};
bool isReading();

// The process-wide keep-alive list of elements read inline that no element lists.
TQuickEntity& keepAlive();
// Frees what the keep-alive list holds (at exit, and between fuzz inputs).
void clearKeepAlive();

} // namespace modelfile
} // namespace lhp
