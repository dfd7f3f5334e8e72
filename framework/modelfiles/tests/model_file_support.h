#pragma once
// Test classes and doubles of the model-file tests.
#include <string>
#include <vector>

#include "framework/ModelFile.h"

namespace lhp::test {

// Records what a writer or reader reports, one line per event: "8 <text>" for a protocol text,
// "10 <name> <min> <max>", "11 <value>", "14 <text>", "13" for the progress protocol, "box <text>" for an error
// box. Progress reports outside a started progress are dropped, as the tools drop them.
class RecordingEvents : public modelfile::Events {
public:
    void textMessage(const std::string& text) override { lines.push_back("8 " + text); }
    void startProgress(const std::string& name, int32_t min, int32_t max) override
    {
        inProgress = true;
        lines.push_back("10 " + name + " " + std::to_string(min) + " " + std::to_string(max));
    }
    void reportProgress(int32_t value) override
    {
        if (inProgress) lines.push_back("11 " + std::to_string(value));
    }
    void reportProgressText(const std::string& text) override
    {
        if (inProgress) lines.push_back("14 " + text);
    }
    void endProgress() override
    {
        if (inProgress) lines.push_back("13");
        inProgress = false;
    }
    void processPending() override { ++pumps; }
    void beginBusy() override { ++busy; }
    void endBusy() override { --busy; }
    void errorBox(const std::string& text) override { lines.push_back("box " + text); }

    std::vector<std::string> texts() const  // the code-8 texts only
    {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("8 ", 0) == 0) out.push_back(l.substr(2));
        return out;
    }

    std::vector<std::string> lines;
    bool inProgress = false;
    int pumps = 0;
    int busy = 0;
};

// A value element with one stored property of each kind the format carries.
class TMfValue : public TOwnerElement {
    NBX_CLASS(TMfValue, TOwnerElement, "Tests")
public:
    TMfValue() { ++alive; }
    ~TMfValue() override { --alive; }
    int32_t Number = 0;
    bool Flag = false;
    AnsiChar Letter;
    double Ratio = 0;
    Text Label;
    WeakRef<TElement> Link;
    bool failRead = false;
    int32_t GetCheck() const;
    void SetCheck(int32_t) {}
    static inline int alive = 0;
};

// An entity with a name and a label.
class TMfBox : public TOwnerEntity {
    NBX_CLASS(TMfBox, TOwnerEntity, "Tests")
public:
    TMfBox() { ++alive; }
    ~TMfBox() override { --alive; }
    Text Label;
    static inline int alive = 0;
};

// A class with a class reference that no registration names.
class TMfStray : public TOwnerElement {
    NBX_CLASS(TMfStray, TOwnerElement, "Tests")
public:
    int32_t Number = 0;
};

// Registers the framework classes and the test classes above (not TMfStray) once.
void registerModelFileTestClasses();

// Frees an element tree read or built by a test, and what the keep-alive list holds.
void freeTree(TElement* root);

std::string hex(std::string_view bytes);

} // namespace lhp::test
