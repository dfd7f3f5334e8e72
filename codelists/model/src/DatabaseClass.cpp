/*
 * Presents a table as a class of elements. TDatabaseClass opens its table on demand, reports field
 * and record counts, and hands out TVirtualElement objects describing the cursor's current row.
 * Each element is identified by its address: the values of the AdressField fields, each ended by
 * ";". An element reads its properties back by that address, by key search when the address covers
 * the leading key fields, else by scanning rows. TDatabaseMel_DrevClass adds two properties
 * computed from the current row.
 */
#include "codelists_model/DatabaseClass.h"

#include "codelists_model/Context.h"
#include "framework/reflect_builder.h"
#include "platform/notifier.h"
#include "platform/text.h"
#include "tables/errors.h"

namespace lhp::codelists {

// Returns the k-th (1-based) ";"-separated part, or empty for k below 1 or past the last part:
// "A;B;C" with k = 2 gives "B", with k = 4 gives empty.
std::string AddressPart(std::string_view list, int k)
{
    if (k < 1) return {};
    size_t begin = 0;
    for (int part = 1; part < k; ++part) {
        const size_t sep = list.find(';', begin);
        if (sep == std::string_view::npos) return {};
        begin = sep + 1;
    }
    if (begin > list.size()) return {};
    const size_t end = list.find(';', begin);
    if (end == std::string_view::npos) {
        // The last part counts only when the list does not end in ";".
        return std::string(list.substr(begin));
    }
    return std::string(list.substr(begin, end - begin));
}

TDatabaseClass::TDatabaseClass() : dataSource_(std::make_unique<TDataSource>()) {}

TDatabaseClass::~TDatabaseClass()
{
    // An unkept record element is the class's own; one that an entity holds stays with it.
    if (TVirtualElement* element = cached_.get(); element && element->OwnersCount() == 0 &&
                                                  element->ListingCount() == 0)
        destroy(element);
}

// A missing final ";" counts as present, so "ODD;DIL" and "ODD;DIL;" both give 2; an empty
// AdressField gives 0.
int TDatabaseClass::AddressFieldCount() const
{
    if (AdressField.empty()) return 0;
    std::string list = AdressField;
    if (list.back() != ';') list += ';';
    int count = 0;
    for (char c : list)
        if (c == ';') ++count;
    return count;
}

// Every row query below calls this first and answers 0, empty or null when it fails. Only dstTable
// can succeed, and dstQBE fails without the beep that the other failures give.
bool TDatabaseClass::OpenDataSet() const
{
    switch (DataSourceType) {
    case TDSType::dstQBE: return false;
    case TDSType::dstTable:
        try {
            // The table is built once, on first use, on the session of the context current at that
            // moment.
            if (!table_) {
                table_ = std::make_unique<TTable>(context().session());
                table_->SetName(GetName() + "_DB");
            }
            // An already open table only has its index names brought back to indexName_, which
            // restores the row order.
            if (table_->Active()) {
                if (table_->GetIndexFieldNames() != indexName_) table_->SetIndexFieldNames(indexName_);
                return true;
            }
            table_->SetDatabaseName(DataSourcePath);
            table_->SetTableName(DataSource);
            table_->SetIndexFieldNames(indexName_);
            table_->TableType = TTableType::ttDefault;
            table_->Open();
            dataSource_->DataSet = table_.get();
            return true;
        } catch (const std::exception&) {
            notifier().beep();
            return false;
        }
    case TDSType::dstSQL:
    case TDSType::dstSQLdef:
    case TDSType::dstText:
        // Neither free SQL nor a text driver exists: these kinds fail like a data set that cannot open.
        break;
    }
    notifier().beep();
    return false;
}

int32_t TDatabaseClass::PropertyCount() const { return OpenDataSet() ? cursor().fieldCount() : 0; }

int32_t TDatabaseClass::RecordSize() const { return OpenDataSet() ? cursor().recordSize() : 0; }

bool TDatabaseClass::HasField(std::string_view name) const
{
    return OpenDataSet() && cursor().findField(name) != nullptr;
}

int32_t TDatabaseClass::Count() const { return OpenDataSet() ? cursor().recordCount() : 0; }

bool TDatabaseClass::IsEmpty() const { return Count() < 1; }

int32_t TDatabaseClass::StampSize()
{
    Stamp();
    // Computed in 64 bits and clamped: 100000 records of 30000 bytes give 3e9, which is returned
    // as INT32_MAX.
    const int64_t size = static_cast<int64_t>(Count()) * RecordSize();
    return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

std::string TDatabaseClass::currentAddress() const
{
    std::string address;
    const int n = AddressFieldCount();
    // Fields "ODD;DIL" on a row holding 12 and A give "12;A;", the form that AddressPart later
    // splits.
    for (int k = 1; k <= n; ++k)
        address += cursor().fieldByName(AddressPart(AdressField + ";", k)).asString() + ";";
    return address;
}

// Reuses the cached element while nothing owns or lists it, refilling it from the current row.
// Once it is held, a new element is created and cached instead, and the held one keeps its old
// name and address.
TVirtualElement* TDatabaseClass::handOut() const
{
    TVirtualElement* element = cached_.get();
    if (!element || element->OwnersCount() != 0 || element->ListingCount() != 0) {
        element = static_cast<TVirtualElement*>(TVirtualElement::staticClassInfo().create());
        element->Class = const_cast<TDatabaseClass*>(this);
        cached_ = element;
    }
    element->SetName(cursor().fieldByName(NameField).asString());
    element->ElementAdress = currentAddress();
    return element;
}

// Moves the cursor one step when indexes are asked for in sequence and by the difference
// otherwise, so it relies on the cursor still being on lastIndex_'s row.
TElement* TDatabaseClass::GetElement(int index) const
{
    if (!OpenDataSet()) return nullptr;
    tables::Cursor& c = cursor();
    if (index == 0)
        c.first();
    else if (index == lastIndex_ + 1)
        c.next();
    else
        c.moveBy(index - lastIndex_);
    lastIndex_ = index;
    return handOut();
}

TElement* TDatabaseClass::FindElementByName(std::string_view name) const
{
    if (IsEmpty() || !OpenDataSet()) return nullptr;
    tables::Cursor& c = cursor();
    c.first();
    if (c.scanFor(AdressField, name, false)) return handOut();
    return nullptr;
}

// Returns the 0-based position of the first row whose address parts equal the element's, ignoring
// case. It returns -1 for a non-TVirtualElement, an unopenable table, no address fields or no
// match, and leaves the cursor on the matched row.
int32_t TDatabaseClass::IndexOf(const TElement* element) const
{
    const auto* record = as<TVirtualElement>(element);
    if (!record || !OpenDataSet()) return -1;
    const int parts = AddressFieldCount();
    if (parts == 0) return -1;
    tables::Cursor& c = cursor();
    const int count = c.recordCount();
    c.first();
    for (int i = 0; i < count; ++i) {
        bool match = true;
        for (int k = 1; k <= parts && match; ++k)
            match = text::toUpper(c.fieldByName(AddressPart(AdressField + ";", k)).asString()) ==
                    text::toUpper(AddressPart(record->ElementAdress, k));
        if (match) return i;
        c.next();
    }
    return -1;
}

bool TDatabaseClass::addressLeadsOrder() const
{
    // Only an address over the leading fields of the active order, in order, can be sought by key.
    const tables::Cursor& c = cursor();
    const tables::TableImage* image = c.image();
    // Key search is used only when no index names are set, so the image's key fields give the
    // order.
    if (!image || !indexName_.empty()) return false;
    const int parts = AddressFieldCount();
    if (parts == 0 || parts > image->keyFieldCount()) return false;
    for (int k = 1; k <= parts; ++k)
        if (image->fieldIndex(AddressPart(AdressField + ";", k)) != k - 1) return false;
    return true;
}

std::string TDatabaseClass::FieldValueAt(std::string_view column, std::string_view address) const
{
    if (!OpenDataSet()) return {};
    tables::Cursor& c = cursor();
    const int parts = AddressFieldCount();
    if (addressLeadsOrder()) {
        tables::Values key;
        for (int k = 1; k <= parts; ++k) key.emplace_back(AddressPart(address, k));
        try {
            if (!c.findKey(key)) return {};
        } catch (const EConvertError&) {
            return {}; // an address that the key field cannot hold names no record
        }
        return c.fieldByName(column).asString();
    }
    if (parts == 0) return {};
    const int count = c.recordCount();
    // The scan starts wherever the cursor stands and wraps to the first row at the end, so it
    // visits each row once. Here parts compare case-sensitively, unlike in IndexOf.
    for (int i = 0; i < count; ++i) {
        bool match = true;
        for (int k = 1; k <= parts && match; ++k)
            match = c.fieldByName(AddressPart(AdressField + ";", k)).asString() == AddressPart(address, k);
        if (match) return c.fieldByName(column).asString();
        c.next();
        if (c.eof()) c.first();
    }
    return {};
}

int32_t TVirtualElement::PropertyCount() const
{
    const TDatabaseClass* cls = Class.get();
    return cls ? cls->PropertyCount() : 0;
}

int32_t TVirtualElement::Size() const
{
    const TDatabaseClass* cls = Class.get();
    return cls ? cls->RecordSize() : TOwnerElement::Size();
}

// A table field is read at this element's own address rather than at the cursor, so it stays
// correct after the cursor has moved; other names go to the base element.
std::string TVirtualElement::GetPropertyValue(std::string_view name)
{
    if (const TDatabaseClass* cls = Class.get(); cls && cls->HasField(name))
        return cls->FieldValueAt(name, ElementAdress);
    return TOwnerElement::GetPropertyValue(name);
}

namespace {
// Strips blanks only; an all-blank text gives empty.
std::string trimmed(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}
} // namespace

// Joins Mel_DR1 to Mel_DR10 of the current row with "&". Mel_DR1 is always taken; the others are
// added untrimmed, and only when not blank: "BK", "", "SM" gives "BK&SM".
std::string TDatabaseMel_DrevClass::DR_ZKR() const
{
    if (!OpenDataSet()) return {};
    tables::Cursor& c = cursor();
    std::string result = c.fieldByName("Mel_DR1").asString();
    for (int i = 2; i <= 10; ++i) {
        const std::string value = c.fieldByName("Mel_DR" + std::to_string(i)).asString();
        if (!trimmed(value).empty()) result += "&" + value;
    }
    return result;
}

std::string TDatabaseMel_DrevClass::LT_SLT() const
{
    if (!OpenDataSet()) return {};
    std::string lt = trimmed(cursor().fieldByName("LT").asString());
    if (lt.empty()) return {};
    // The trimmed LT loses its last character before splitting, so a one-character LT gives empty.
    lt = trimmed(std::string_view(lt).substr(0, lt.size() - 1));
    std::string result;
    // Each run of blanks becomes one "&": "3B  4C1" gives "3B&4C".
    for (char ch : lt) {
        if (ch == ' ') {
            if (!result.empty() && result.back() == '&') continue;
            result += '&';
        } else {
            result += ch;
        }
    }
    return result;
}

// The read-only entries are computed from the open table on each read.
NBX_PROPERTIES(TDatabaseClass, p)
{
    p.field("DataSourcePath", &TDatabaseClass::DataSourcePath);
    p.field("DataSourceType", &TDatabaseClass::DataSourceType);
    p.field("DataSource", &TDatabaseClass::DataSource);
    p.field("AdressField", &TDatabaseClass::AdressField);
    p.field("NameField", &TDatabaseClass::NameField);
    p.readOnly("PropertyCount", &TDatabaseClass::PropertyCount).stored(false);
    p.readOnly("RecordSize", &TDatabaseClass::RecordSize).stored(false);
}

NBX_PROPERTIES(TVirtualElement, p)
{
    p.field("ElementAdress", &TVirtualElement::ElementAdress);
    p.readOnly("PropertyCount", &TVirtualElement::PropertyCount).stored(false);
}

NBX_PROPERTIES(TDatabaseMel_DrevClass, p)
{
    p.readOnly("DR_ZKR", &TDatabaseMel_DrevClass::DR_ZKR).stored(false);
    p.readOnly("LT_SLT", &TDatabaseMel_DrevClass::LT_SLT).stored(false);
}

} // namespace lhp::codelists
