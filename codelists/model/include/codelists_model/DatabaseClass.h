#pragma once
// A code table taking part in the element tree: an entity whose elements are the records of one data set,
// served one light record element at a time.
#include "codelists_model/Table.h"
#include "framework/Elements.h"

#include <memory>
#include <string>
#include <string_view>

namespace lhp::codelists {

enum class TDSType : uint8_t { dstTable, dstSQL, dstSQLdef, dstQBE, dstText };
NBX_ENUM(TDSType, "TDSType", "dstTable", "dstSQL", "dstSQLdef", "dstQBE", "dstText")

// The k-th part (from 1) of a ";"-separated list; empty when the list has fewer parts.
std::string AddressPart(std::string_view list, int k);

class TVirtualElement;

class TDatabaseClass : public TOwnerEntity {
    NBX_CLASS(TDatabaseClass, TOwnerEntity, "E_dclass")
public:
    TDatabaseClass();
    ~TDatabaseClass() override;

    std::string DataSourcePath;
    TDSType DataSourceType = TDSType::dstTable;
    std::string DataSource;
    std::string AdressField;
    std::string NameField;
    int32_t PropertyCount() const;
    int32_t RecordSize() const;

    int AddressFieldCount() const;
    // Opens the data set of the class's kind on first need; a failure beeps and answers false.
    bool OpenDataSet() const;
    bool HasField(std::string_view name) const;
    // The column's text in the record with that address ("" when none has it).
    std::string FieldValueAt(std::string_view column, std::string_view address) const;

    int32_t StampSize() override;
    bool IsEmpty() const override;
    int32_t Count() const override;
    TElement* GetElement(int index) const override;
    int32_t IndexOf(const TElement* element) const override;
    void FreeAll() override {}
    TElement* FindElementByName(std::string_view name) const override;

protected:
    // The open data set's cursor (only after a successful OpenDataSet).
    tables::Cursor& cursor() const { return table_->cursor(); }

private:
    std::string currentAddress() const;
    TVirtualElement* handOut() const;
    bool addressLeadsOrder() const;

    std::string indexName_; // empty: the primary key
    mutable std::unique_ptr<TTable> table_;
    std::unique_ptr<TDataSource> dataSource_;
    mutable int lastIndex_ = 0;
    mutable WeakRef<TVirtualElement> cached_;
};

class TVirtualElement : public TOwnerElement {
    NBX_CLASS(TVirtualElement, TOwnerElement, "E_dclass")
public:
    std::string ElementAdress;
    WeakRef<TDatabaseClass> Class;

    int32_t PropertyCount() const;
    int32_t Size() const override;
    std::string GetPropertyValue(std::string_view name) override;
};

// The soil-improving species of a management set, read as one text per record.
class TDatabaseMel_DrevClass : public TDatabaseClass {
    NBX_CLASS(TDatabaseMel_DrevClass, TDatabaseClass, "Lescisel")
public:
    std::string DR_ZKR() const;
    std::string LT_SLT() const;
};

} // namespace lhp::codelists
