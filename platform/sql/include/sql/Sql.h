#pragma once
// The SQL layer the server databases are reached through: connections named as the program names its databases,
// statements kept as the lines of text the program composes (for logs, messages and tests) and executed with every
// value bound, queries read by column name. Text is CP1250 on this side and converted at the driver's edge.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lhp::sql {

// A database error or a refused request; the text is CP1250 and names what failed.
class Error : public std::runtime_error {
public:
    explicit Error(std::string cp1250Message) : std::runtime_error(std::move(cp1250Message)) {}
};

// ORACLE runs the statements as composed; PORTABLE also gives "DELETE <table>" the FROM other engines require.
enum class Dialect { Oracle, Portable };

// One alias of kel.ini's [ALIASES]: NAME=<Qt driver>,DATABASE=<...>[,HOST=..][,PORT=..][,OPTIONS=..][,DIALECT=..]
struct AliasEntry {
    std::string name;
    std::string driver;
    std::string database;
    std::string host;
    int port = -1;
    std::string options;
    Dialect dialect = Dialect::Oracle;
};

// Where aliases are read from; the program points it at kel.ini beside itself. Entries of other kinds (the
// desktop engine's STANDARD folders) are not the SQL layer's and read as absent.
void setAliasSettings(std::string iniPath, std::string section);
std::optional<AliasEntry> findAlias(std::string_view name);
// Parses one entry's text; nullopt when it names no Qt driver.
std::optional<AliasEntry> parseAliasEntry(std::string_view name, std::string_view entry);

struct Null {};
using Value = std::variant<Null, std::int64_t, double, std::string, QDate>;

// A statement as a list of lines, each a sequence of literal text and values. `literal()` shows it as the program's
// text with the values written in (numbers in decimal, texts between apostrophes as held), `bound()` is what runs.
class Statement {
public:
    Statement() = default;
    Statement& add(std::string_view text);
    Statement& value(Value v);
    // A value whose literal form the caller composes itself (for example with doubled apostrophes).
    Statement& value(Value v, std::string literal);
    Statement& newLine();
    // Whole lines of plain text.
    static Statement ofLines(std::initializer_list<std::string_view> lines);

    std::vector<std::string> literalLines() const;
    std::string literal() const;  // lines joined by "\n"
    struct Bound {
        QString text;
        QVariantList values;
    };
    Bound bound(Dialect dialect) const;
    bool empty() const;
    void clear() { lines_.clear(); }

private:
    struct Piece {
        std::string text;            // literal text, or the value's literal form when the caller gave one
        std::optional<Value> value;  // set for a bound value
        bool ownLiteral = false;     // text holds the value's literal form; else it is made when asked for
    };
    std::vector<std::vector<Piece>> lines_;
    std::vector<Piece>& current();
};

std::string literalOf(const Value& v);

// Listens to what runs: per connection, the literal text of each statement and each transaction step.
class Recorder {
public:
    virtual ~Recorder() = default;
    virtual void record(const std::string& connection, const std::string& text) = 0;
};
void installRecorder(Recorder* recorder);  // nullptr removes; none in the program

class Query;

class Connection {
public:
    // `name` is the database name the program uses ("LHP_ORAC"); two open connections may not share it.
    Connection(std::string name, std::string alias, std::vector<std::string> params = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& name() const { return name_; }
    const std::string& alias() const { return alias_; }
    void setAlias(std::string alias) { alias_ = std::move(alias); }
    const std::vector<std::string>& params() const { return params_; }
    void setParams(std::vector<std::string> params) { params_ = std::move(params); }
    // The value of "KEY=" among the parameter lines (without regard to case), empty when absent.
    std::string param(std::string_view key) const;

    void connect();
    void disconnect();
    bool connected() const;
    static bool exists(std::string_view name);
    Dialect dialect() const { return dialect_; }

    void startTransaction();  // unless one is open
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }
    void savepoint(std::string_view name);
    void rollbackToSavepoint(std::string_view name);
    void releaseSavepoint(std::string_view name);

    // Runs a statement that returns no rows.
    void execute(const Statement& statement);

    QSqlDatabase& database() { return db_; }
    void record(const std::string& text) const;
    static bool recording();

private:
    friend class Query;
    void finishResults();
    // A failure inside a transaction that only read leaves the connection usable: rolled back and begun again.
    void afterFailure();
    void noteWrite() { wroteInTransaction_ = true; }
    void runControl(const QString& text, const std::string& literal);

    std::string name_;
    std::string alias_;
    std::vector<std::string> params_;
    QString qtName_;
    QSqlDatabase db_;
    Dialect dialect_ = Dialect::Oracle;
    bool inTransaction_ = false;
    bool wroteInTransaction_ = false;
    std::vector<Query*> queries_;
};

struct Column {
    std::string name;
    int metaType = 0;  // QMetaType id the driver reports
};

// A query on one connection. One prepared statement per bound text, so a query object re-given the same lines
// with other values (one per table serving a whole level) prepares once.
class Query {
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setStatement(Statement statement);
    const Statement& statement() const { return statement_; }
    void open();   // runs a statement with rows, positioned on the first
    void close();
    bool active() const { return active_; }
    void exec();   // runs a statement without rows
    void first();
    void next();
    bool eof() const { return eof_; }

    bool hasField(std::string_view name) const;
    bool isNull(std::string_view name) const;
    std::string asString(std::string_view name) const;
    std::int32_t asInteger(std::string_view name) const;
    std::int64_t asInt64(std::string_view name) const;
    double asFloat(std::string_view name) const;
    QDate asDate(std::string_view name) const;
    QVariant raw(std::string_view name) const;
    std::vector<Column> columns() const;
    // The current row's value of the column at that place (columns() gives their order).
    QVariant valueAt(int column) const;
    // The current row's number from 0 (rows passed since the query was opened).
    int position() const { return position_; }
    Connection& connection() { return *connection_; }

private:
    friend class Connection;
    int indexOf(std::string_view name) const;
    void run(bool withRows);
    void finish();

    // A prepared statement with its columns by name: the names are read once, not at every run of it.
    struct Prepared {
        std::unique_ptr<QSqlQuery> query;
        bool namesRead = false;
        std::map<std::string, int, std::less<>> byName;  // as asked, and upper-cased
    };

    Connection* connection_;
    Statement statement_;
    std::map<QString, Prepared> prepared_;
    Prepared* currentPrepared_ = nullptr;
    QSqlQuery* current_ = nullptr;
    bool active_ = false;
    bool eof_ = true;
    int position_ = 0;
};

} // namespace lhp::sql
