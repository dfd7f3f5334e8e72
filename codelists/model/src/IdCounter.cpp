#include "codelists_model/IdCounter.h"

#include "platform/cz.h"
#include "platform/notifier.h"
#include "tables/errors.h"
#include "tables/value.h"
#include "tables/write_batch.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace lhp::ctipreh {

using namespace lhp::literals;
using tables::CursorState;

namespace {

bool isIntegerField(const tables::Field& f)
{
    return tables::isIntegerType(f.type());
}

// The counter's value as a whole 32-bit number; anything else (a fraction, 1e20, NaN) is refused before the
// counter or the dataset is touched.
int64_t counterValue(tables::Field& id, bool integer, const codelists::TTable& counter, const std::string& tableName)
{
    const auto refuse = [&]() -> int64_t {
        const std::string counterTable = counter.GetTableName();
        throw tables::TableError(tables::ErrorKind::Range, counterTable, "ID",
            std::string("Čítač ID tabulky \""_cz) + tableName + std::string("\" v tabulce \""_cz) + counterTable
                + std::string("\" nemá platnou hodnotu: "_cz) + id.asString());
    };
    if (integer) {
        const int64_t v = id.asLargeInt();
        if (v < std::numeric_limits<int32_t>::min() || v >= std::numeric_limits<int32_t>::max()) return refuse();
        return v;
    }
    const double v = id.asFloat();
    if (!std::isfinite(v) || v != std::floor(v) || v < std::numeric_limits<int32_t>::min()
        || v >= std::numeric_limits<int32_t>::max())
        return refuse();
    return static_cast<int64_t>(v);
}

// Writes in the field's own type: the counter's ID may be a float column or an integer one.
void setId(tables::Field& id, bool integer, int64_t value)
{
    if (integer)
        id.setInteger(value);
    else
        id.setFloat(static_cast<double>(value));
}

} // namespace

void PostIfEditing(codelists::TTable& dataset)
{
    const CursorState s = dataset.cursor().state();
    if (s == CursorState::Edit || s == CursorState::Insert) dataset.cursor().post();
}

void AssignNewId(codelists::TTable& counter, codelists::TTable& dataset, const std::string& tableName)
{
    tables::Cursor& c = counter.cursor();
    tables::Cursor& d = dataset.cursor();
    if (!c.active()) counter.Open();
    // The lock is taken before the counter is read; taking it re-reads the counter when another program changed
    // it since it was loaded.
    tables::WriteBatch batch(c.session(), c.image()->folder(), "id");

    // The name as both bounds of the range, in a vector kept per thread: the counter is asked on every new row.
    thread_local tables::Values name(1);
    name[0] = tables::Value(tableName);
    c.setRange(name, name);
    tables::Field& counterId = c.fieldByName("ID");
    const bool counterInteger = isIntegerField(counterId);
    if (c.isEmpty()) {
        // The counter row is made whole and posted before the dataset is touched: posting the dataset here, with
        // its row still lacking its ID, would let the dataset's own post rules post the half-made counter row and
        // would leave that row outside a view ranged on its ID. The dataset's pending fields are posted below
        // together with the ID.
        c.insert();
        c.fieldByName("TABULKA").setString(tableName);
        setId(counterId, counterInteger, 0);
        c.post();
    }
    const int64_t a = counterValue(counterId, counterInteger, counter, tableName);
    c.edit();
    setId(counterId, counterInteger, a + 1);
    c.post();
    tables::flush(c.session());

    if (d.state() != CursorState::Insert) d.edit();
    tables::Field& datasetId = d.fieldByName("ID");
    setId(datasetId, isIntegerField(datasetId), a + 1);
    d.post();
    tables::flush(d.session());

    if (!d.isEmpty())
        d.edit();
    else
        notifier().showMessage(MessageKind::Information,
            std::string("Po přidání ID nejsou v tabulce "_cz) + "\"" + dataset.GetName() + std::string(" žádné řádky."_cz));
    batch.commit();
}

} // namespace lhp::ctipreh
