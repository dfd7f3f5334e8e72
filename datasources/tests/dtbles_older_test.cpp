#include "datasources/DtbLes.h"

#include "datasources/Ovr.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "older_fixture.h"
#include "platform/cz.h"
#include "table_rows.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using test::OlderFixture;

namespace older_reader {

struct ElementDeleter {
    void operator()(TElement* e) const { destroy(e); }
};
using Compartment = std::unique_ptr<TOddeleni, ElementDeleter>;

template <class E> E* at(TLesniMnozina* list, int i) { return as<E>(list->GetElement(i)); }

// The IDs of the rows under one parent, read with a bare cursor of its own.
std::vector<int> idsUnder(const OlderFixture& fx, const char* file, int parent, const char* link = "VAZBA")
{
    tables::TableSession own;
    tables::Cursor c(own);
    c.setTableName(fx.path(file));
    c.open();
    std::vector<int> ids;
    for (c.first(); !c.eof(); c.next())
        if (c.fieldByName(link).asInteger() == parent) {
            tables::Field* id = c.findField("ID"); // a damage row has none
            ids.push_back(id ? id->asInteger() : 0);
        }
    return ids;
}

int fieldOf(const OlderFixture& fx, const char* file, int id, const char* field)
{
    tables::TableSession own;
    tables::Cursor c(own);
    c.setTableName(fx.path(file));
    c.open();
    for (c.first(); !c.eof(); c.next())
        if (c.fieldByName("ID").asInteger() == id) return c.fieldByName(field).asInteger();
    return -1;
}

bool endsWith(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace older_reader

using namespace older_reader;

// Every compartment of a generated unit read whole: each level holds exactly its table's rows under it, each
// element its own row, and the data set keeps its bytes.
TEST(DtbLesReader, EveryCompartmentIsReadWholeAndTheDataSetKeepsItsBytes)
{
    OlderFixture fx;
    const auto before = fx.snapshot();
    test::RecorderNotifier recorder;
    {
        tables::TableSession session;
        TOvr m(session);
        m.FormCreate();
        ASSERT_EQ(m.ChybaVytvoreni(), "");
        m["TB_LHC"].cursor().first();
        for (int number : {1, 2}) {
            SCOPED_TRACE(number);
            Compartment odd(NajdiANactiOddeleni_db(std::to_string(number), m));
            ASSERT_TRUE(odd);
            EXPECT_EQ(odd->ODD, number);
            EXPECT_EQ(odd->RId, number);
            const auto dilce = idsUnder(fx, "DILEC.DB", odd->RId);
            ASSERT_EQ(odd->DilecMN()->Count(), static_cast<int>(dilce.size()));
            int species = 0;
            for (int d = 0; d < odd->DilecMN()->Count(); ++d) {
                TDilec* dil = at<TDilec>(odd->DilecMN(), d);
                EXPECT_EQ(dil->RId, dilce[static_cast<size_t>(d)]);
                const auto porosty = idsUnder(fx, "POROST.DB", dil->RId);
                ASSERT_EQ(dil->PorostMN()->Count(), static_cast<int>(porosty.size()));
                for (int p = 0; p < dil->PorostMN()->Count(); ++p) {
                    TPorost* por = at<TPorost>(dil->PorostMN(), p);
                    EXPECT_EQ(por->RId, porosty[static_cast<size_t>(p)]);
                    EXPECT_EQ(por->GetPOR_TEXT()->Lines.size(), idsUnder(fx, "POR_POZN.DB", por->RId).size());
                    EXPECT_EQ(por->BezlesiMN()->Count(), static_cast<int>(idsUnder(fx, "BEZLESI.DB", por->RId).size()));
                    const auto skupiny = idsUnder(fx, "PS.DB", por->RId);
                    ASSERT_EQ(por->PorostniSkupinaMN()->Count(), static_cast<int>(skupiny.size()));
                    for (int s = 0; s < por->PorostniSkupinaMN()->Count(); ++s) {
                        auto* sk = at<TPorostniSkupina>(por->PorostniSkupinaMN(), s);
                        const auto etaze = idsUnder(fx, "ETAZ.DB", sk->RId);
                        ASSERT_EQ(sk->EtazMN()->Count(), static_cast<int>(etaze.size()));
                        for (int e = 0; e < sk->EtazMN()->Count(); ++e) {
                            TEtaz* et = at<TEtaz>(sk->EtazMN(), e);
                            EXPECT_EQ(et->VEK, fieldOf(fx, "ETAZ.DB", et->RId, "VEK"));
                            const auto dreviny = idsUnder(fx, "DREVINA.DB", et->RId);
                            ASSERT_EQ(et->DrevinaMN()->Count(), static_cast<int>(dreviny.size()));
                            for (int r = 0; r < et->DrevinaMN()->Count(); ++r) {
                                TDrevina* dr = at<TDrevina>(et->DrevinaMN(), r);
                                EXPECT_EQ(dr->ZAST, fieldOf(fx, "DREVINA.DB", dr->RId, "ZAST"));
                                EXPECT_EQ(dr->PoskozeniMN()->Count(),
                                          static_cast<int>(idsUnder(fx, "POSKOZ.DB", dr->RId).size()));
                                ++species;
                            }
                        }
                    }
                }
            }
            EXPECT_GT(species, 0);
            // Other land of the compartment hangs under its first stand.
            TPorost* first = at<TPorost>(at<TDilec>(odd->DilecMN(), 0)->PorostMN(), 0);
            EXPECT_EQ(first->JinyPozemekMN()->Count(), static_cast<int>(idsUnder(fx, "JINE_POZ.DB", number).size()));
            EXPECT_EQ(first->OstatniMN()->Count(), static_cast<int>(idsUnder(fx, "OST_POZ.DB", number).size()));
        }
        // The number is the row's plain decimal text, under the unit's row only.
        for (const char* none : {"01", " 1", "3", ""}) EXPECT_EQ(NajdiANactiOddeleni_db(none, m), nullptr) << none;
    }
    // The generator leaves the afforestation rows' species empty: a storey's second such row is a repeat.
    for (const std::string& message : recorder.messages())
        EXPECT_TRUE(endsWith(message, " vyskytuje se duplicitní drevina k zalesnění."_cz)) << message;
    EXPECT_EQ(fx.snapshot(), before);
}
