/*
 * Gives the test classes their reflected properties, registers the framework classes and the test
 * classes TMfValue and TMfBox once per process, and provides two helpers. freeTree frees a tree
 * together with the keep-alive list, and hex prints bytes as spaced hex pairs.
 */
#include "model_file_support.h"

#include "framework/E_Class.h"
#include "framework/reflect_builder.h"

namespace lhp::test {

int32_t TMfValue::GetCheck() const
{
    // Setting failRead makes writing throw partway through a tree. Otherwise the Check property
    // always reads 0.
    if (failRead) throw EConvertError("getter failed");
    return 0;
}

NBX_PROPERTIES(TMfValue, p)
{
    p.field("Number", &TMfValue::Number);
    p.field("Flag", &TMfValue::Flag);
    p.field("Letter", &TMfValue::Letter);
    p.field("Ratio", &TMfValue::Ratio);
    p.field("Label", &TMfValue::Label);
    p.field("Link", &TMfValue::Link);
    p.prop("Check", &TMfValue::GetCheck, &TMfValue::SetCheck);
}

NBX_PROPERTIES(TMfBox, p) { p.field("Label", &TMfBox::Label); }

NBX_PROPERTIES(TMfStray, p) { p.field("Number", &TMfStray::Number); }

void registerModelFileTestClasses()
{
    // The static local runs the lambda only on the first call, so every fixture's SetUp can call
    // this function.
    static const bool once = [] {
        registerFrameworkClasses();
        E_Class::RegisterElementClass(&TMfValue::staticClassInfo());
        E_Class::RegisterElementClass(&TMfBox::staticClassInfo());
        return true;
    }();
    (void)once;
}

void freeTree(TElement* root)
{
    destroy(root);
    modelfile::clearKeepAlive();
}

std::string hex(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        // A separator goes before every pair except the first, so the bytes 0x4E and 0xF8 give "4E
        // F8".
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace lhp::test
