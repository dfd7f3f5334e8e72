#pragma once
// The forest set: a forest element whose children are elements of one class, named by a fixed prefix, a blank and
// their key ("POR 12"), with one of them current. Every list class of the forest model derives from it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forest_base/ELesObec.h"

namespace lhp {

class TLesniMnozina : public TObecnyLesniPrvek {
    NBX_CLASS(TLesniMnozina, TObecnyLesniPrvek, "ELesObec")
public:
    TLesniMnozina();
    ~TLesniMnozina() override;

    std::string AdresaNbxu;
    bool KontrolovatSdileni = false;
    std::string PredponaName;
    const std::string& GetPredponaName() const { return PredponaName; }
    // The published write: a mark list answers by its prefix, so its kept colours must learn of the change.
    virtual void SetPredponaName(const std::string& prefix) { PredponaName = prefix; }
    std::string JmenoStarehoPrvku;
    bool NechavatJenJedenPrvek = false;
    const ClassInfo* TridaPrvku = &TObecnyLesniPrvek::staticClassInfo();

    // Adding a child: class check, made current, prefixed, keep-one, appended, made current again. A mark list of
    // the set itself is appended without these rules.
    void NextElement(TElement* element) override;

    // The current element: a weak reference, so a freed element reads as none.
    TElement* AktualniPrvek() const { return aktualniPrvek_.get(); }
    // How many times any set's current element has been set. While it and the count of destroyed objects stay as
    // they were, a walk down the current elements finds what it found before.
    static uint64_t ZmenyAktualnichPrvku() { return zmenyAktualnich_; }
    // Changes with every change of the set's entries (added, removed, replaced), not with renames.
    uint64_t VerzePrvku() const { return HasList() ? List().Version() : 0; }
    void SetAktualniPrvek(TElement* element);
    std::string JmenoAktualnihoPrvku() const;
    virtual void SetJmenoAktualnihoPrvku(const std::string& key);
    virtual void NovyPrvek(const std::string& key);
    virtual void NovyPrvekVzdy(const std::string& name);
    virtual void NovyNeboAktualniPrvek(const std::string& key);
    TElement* AktualniPrvekVzdy();
    TElement* AktualniPrvekVzdyN();
    TElement* AktualniPrvekKdyzJe();
    int32_t PoradiAktualnihoPrvku() const;
    int32_t PocetPrvku() const;
    void NastavNaDalsi();
    void NastavNaPredchozi();
    bool AktualniJeVMnozine() const;
    virtual bool ObsahujePrvek(const TElement* element) const;
    void NastavNaPrvniRekurz();
    void VymazVse();
    int32_t PocetZobrazenych() const;

    // The sharing lock of the set's model file.
    bool PouzeCteni() const { return pouzeCteni_; }
    void SetPouzeCteni(bool value);
    void UvolniSdileni();

    // Values by property name
    double SoucetProperty(std::string_view property);
    TElement* PrvekSMaxHodnotouProperty(std::string_view property);
    std::string SpojHodnotyProperty(std::string_view property, std::string_view separator);
    void NastavPropertyVsem(std::string_view property, std::string_view value);
    void NastavPropertyZeSeznamu(std::string_view property, std::string_view text, std::string_view separator);
    void NastavJmenaZeSeznamu(std::string_view text, std::string_view separator);
    TElement* PrvekPodleHodnotyProperty(std::string_view property, std::string_view value);
    int32_t PocetPodleHodnotyProperty(std::string_view property, std::string_view value);
    bool ExistujePodleHodnotyProperty(std::string_view property, std::string_view value);
    std::string HodnotaPodleHodnotyProperty(std::string_view property, std::string_view value,
                                            std::string_view property2);

    // Sets kept in order of a property. Indexes count the set's elements (children of TridaPrvku) only.
    int32_t IndexPodleHodnotyProperty(std::string_view property, std::string_view key);
    void VyberShodnePodleProperty(std::string_view property, std::string_view key, TLesniMnozina* target);
    void SetridPodleProperty(std::string_view property, bool ascending);
    void IntervalPodleCislaProperty(std::string_view property, int32_t key, int32_t& first, int32_t& count);

    // The set's elements: the children of TridaPrvku, in order.
    std::vector<TElement*> Prvky() const;
    bool JePrvek(const TElement* element) const;

protected:
    // NovyPrvek's element made and added, for a key its caller has just looked up in vain (the set unchanged since).
    void NovyPrvekNenalezeny(const std::string& key);

private:
    static inline uint64_t zmenyAktualnich_ = 0;
    WeakRef<TElement> aktualniPrvek_;
    bool pouzeCteni_ = false;
};

// A forest set over elements that another entity keeps: it lists them without becoming their owner and without
// renaming them, and taking one out of it, emptying it or freeing it never frees one, so a grid can show an element
// that is not a child of any set (the unit's header). It makes no element and takes none that no entity lists (no
// one would free it); the keeper must keep its elements while the set lists them. What the set owns itself (its own
// mark list) goes as in any set.
class TLesniMnozinaOdkazu : public TLesniMnozina {
    NBX_CLASS(TLesniMnozinaOdkazu, TLesniMnozina, "ELesObec")
public:
    TLesniMnozinaOdkazu() = default;
    ~TLesniMnozinaOdkazu() override;

    bool ObsahujePrvek(const TElement* element) const override;
    void NextElement(TElement* element) override;
    void Insert(int index, TElement* element) override;
    void FreeElement(TElement* element) override;
    void FreeAt(int index) override;
    void FreeAll() override;

private:
    bool drzeny(const TElement* element) const { return element && !element->HasOwner(this); }
    bool lzeDrzet(const TElement* element) const { return JePrvek(element) && element->ListingCount() > 0; }
    void pustDrzene();
};

// One item of a list being sorted.
class TPrvekNaTrideni : public TOwnerEntity {
    NBX_CLASS(TPrvekNaTrideni, TOwnerEntity, "ELesObec")
public:
    int32_t PuvIndex = 0;
    std::string StrTrid;
    std::string PuvStr;
};

} // namespace lhp
