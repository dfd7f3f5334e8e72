/*
 * Puts the SQL layer on Qt's SQL module. Aliases are read from an ini section and parsed into a
 * driver and connection settings. Statements are built from literal pieces and values, then turned
 * into a text with "?" placeholders plus a list of values bound by position. Each Connection opens
 * a QSqlDatabase under a fresh Qt connection name and keeps a list of its Query objects, so
 * commit, rollback, rollback to a savepoint and disconnect can first finish every open result, and
 * a destroyed connection can detach its queries. Errors carry the driver's text followed by the
 * statement's literal form.
 */
#include "sql/Sql.h"

#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/text.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace lhp::sql {

using namespace lhp::literals;

namespace {

// Converts CP1250 text to Qt's string by way of UTF-8; fromQt below goes the other way.
QString toQt(std::string_view cp1250)
{
    return QString::fromStdString(text::cp1250ToUtf8(cp1250));
}

std::string fromQt(const QString& s)
{
    return text::utf8ToCp1250(s.toStdString());
}

// Strips only spaces and tabs. An all-blank input gives an empty string because e falls back to b.
std::string trimmed(std::string_view s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) {
        ++b;
    }
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) {
        --e;
    }
    return std::string(s.substr(b, e - b));
}

// The ini path and section findAlias reads. An empty path means no alias is ever found.
struct AliasPlace {
    std::string ini;
    std::string section;
};

AliasPlace& aliasPlace()
{
    static AliasPlace place;
    return place;
}

// The one recorder for the whole process. installRecorder sets it; Connection::record and
// recording read it.
Recorder*& recorderSlot()
{
    static Recorder* recorder = nullptr;
    return recorder;
}

// Upper-cased names of the open connections. connect inserts a name and disconnect erases it, so
// exists() compares names without regard to case.
std::set<std::string>& openNames()
{
    static std::set<std::string> names;
    return names;
}

std::string nameKey(std::string_view name)
{
    return text::toUpper(name);
}

// Prefers QSqlError::text(). When that is blank it joins the driver and database texts, so a
// driver text "x" with an empty database text gives "x " and then "x" after trimming.
std::string driverText(const QSqlError& e)
{
    QString t = e.text();
    if (t.trimmed().isEmpty()) {
        t = e.driverText() + ' ' + e.databaseText();
    }
    return fromQt(t.trimmed());
}

// Null binds as a null QVariant typed as a string. Integers go as qlonglong, texts are converted
// from CP1250, and doubles and dates pass as they are.
QVariant toVariant(const Value& v)
{
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Null>) {
                return QVariant(QMetaType(QMetaType::QString));
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return QVariant(static_cast<qlonglong>(x));
            } else if constexpr (std::is_same_v<T, double>) {
                return QVariant(x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return QVariant(toQt(x));
            } else {
                return QVariant(x);
            }
        },
        v);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Aliases

void setAliasSettings(std::string iniPath, std::string section)
{
    // Only stores the place; findAlias opens the ini file again on each call.
    aliasPlace() = AliasPlace{std::move(iniPath), std::move(section)};
}

std::optional<AliasEntry> parseAliasEntry(std::string_view name, std::string_view entry)
{
    // Splits at every comma, with no quoting. Because the loop runs while start <= size, "QPSQL,"
    // yields "QPSQL" and a trailing empty part, and an empty entry yields one empty part.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= entry.size()) {
        size_t comma = entry.find(',', start);
        if (comma == std::string_view::npos) {
            comma = entry.size();
        }
        parts.push_back(trimmed(entry.substr(start, comma - start)));
        start = comma + 1;
    }
    // The first part must be a bare driver name. An empty first part, or one holding "=" such as
    // "DATABASE=x,...", means no driver.
    if (parts.empty() || parts[0].empty() || parts[0].find('=') != std::string::npos) {
        return std::nullopt;
    }
    AliasEntry a;
    a.name = std::string(name);
    a.driver = text::toUpperAscii(parts[0]);
    bool dialectGiven = false;
    // Parts without "=" and unknown keys are skipped. Keys are compared upper-cased, and a
    // repeated key keeps its last value.
    for (size_t i = 1; i < parts.size(); ++i) {
        const size_t eq = parts[i].find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string key = text::toUpperAscii(trimmed(std::string_view(parts[i]).substr(0, eq)));
        const std::string value = parts[i].substr(eq + 1);
        if (key == "DATABASE") {
            a.database = value;
        } else if (key == "HOST") {
            a.host = value;
        } else if (key == "PORT") {
            // from_chars reads a leading number, so "1521x" gives 1521. Text that does not start
            // with a number leaves -1, which connect treats as no port.
            int port = -1;
            if (std::from_chars(value.data(), value.data() + value.size(), port).ec == std::errc()) {
                a.port = port;
            }
        } else if (key == "OPTIONS") {
            a.options = value;
        } else if (key == "DIALECT") {
            dialectGiven = true;
            // Any DIALECT value other than PORTABLE, in any case, selects Oracle.
            a.dialect = text::toUpperAscii(trimmed(value)) == "PORTABLE" ? Dialect::Portable : Dialect::Oracle;
        }
    }
    // Without a DIALECT key, QOCI and QODBC get Oracle and every other driver gets Portable;
    // "QPSQL,DATABASE=x" is Portable. The driver was upper-cased above, so "qoci" matches too.
    if (!dialectGiven) {
        a.dialect = (a.driver == "QOCI" || a.driver == "QODBC") ? Dialect::Oracle : Dialect::Portable;
    }
    return a;
}

std::optional<AliasEntry> findAlias(std::string_view name)
{
    const AliasPlace& place = aliasPlace();
    if (place.ini.empty()) {
        return std::nullopt;
    }
    const IniFile ini(place.ini);
    const std::string entry = ini.readString(place.section, name, "");
    if (entry.empty()) {
        return std::nullopt;
    }
    // Only the first part is compared, so "STANDARD,PATH=..." reads as absent rather than as an
    // entry without a driver.
    const std::string first = text::toUpperAscii(trimmed(std::string_view(entry).substr(0, entry.find(','))));
    if (first == "STANDARD") {
        return std::nullopt;  // the desktop engine's folder alias
    }
    // A present, non-STANDARD entry that names no driver throws here, while a missing entry only
    // gives nullopt.
    auto parsed = parseAliasEntry(name, entry);
    if (!parsed) {
        throw Error(std::string("Alias databáze \""_cz) + std::string(name) +
                    std::string("\" v kel.ini neuvádí ovladač databáze."_cz));
    }
    return parsed;
}

// ---------------------------------------------------------------------------------------------------------------
// Statements

std::string literalOf(const Value& v)
{
    // Null becomes "null" and integers are written in decimal. Doubles take to_chars' shortest
    // round-trip form, so 0.1 gives "0.1". Texts go between apostrophes as held, and dates are ISO
    // yyyy-MM-dd between apostrophes.
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Null>) {
                return "null";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(x);
            } else if constexpr (std::is_same_v<T, double>) {
                char buf[64];
                auto r = std::to_chars(buf, buf + sizeof buf, x);
                return std::string(buf, r.ptr);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return "'" + x + "'";
            } else {
                return "'" + x.toString(Qt::ISODate).toStdString() + "'";
            }
        },
        v);
}

// Creates the first line lazily, so a fresh Statement has no lines until something is added.
std::vector<Statement::Piece>& Statement::current()
{
    if (lines_.empty()) {
        lines_.emplace_back();
    }
    return lines_.back();
}

Statement& Statement::add(std::string_view text)
{
    current().push_back(Piece{std::string(text), std::nullopt});
    return *this;
}

Statement& Statement::value(Value v)
{
    // the literal form is made only when the text is shown: most statements are never logged
    current().push_back(Piece{std::string(), std::move(v), false});
    return *this;
}

Statement& Statement::value(Value v, std::string literal)
{
    // ownLiteral makes literalLines show the caller's text, while bound() still binds v.
    current().push_back(Piece{std::move(literal), std::move(v), true});
    return *this;
}

// On an empty statement this creates the first line and later adds go into it, so no blank line
// leads. After content, it starts a new line.
Statement& Statement::newLine()
{
    lines_.emplace_back();
    return *this;
}

// Each string becomes its own line: {"SELECT *", "FROM T"} shows as "SELECT *\nFROM T".
Statement Statement::ofLines(std::initializer_list<std::string_view> lines)
{
    Statement s;
    for (std::string_view l : lines) {
        s.lines_.emplace_back();
        s.add(l);
    }
    return s;
}

// Lines made by newLine alone and empty text pieces don't count, so such a statement is still
// empty.
bool Statement::empty() const
{
    for (const auto& line : lines_) {
        for (const Piece& p : line) {
            if (!p.text.empty() || p.value) {
                return false;
            }
        }
    }
    return true;
}

std::vector<std::string> Statement::literalLines() const
{
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        std::string s;
        for (const Piece& p : line) {
            // A value without its own literal is written out only here, when the text is shown.
            s += (p.value && !p.ownLiteral) ? literalOf(*p.value) : p.text;
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::string Statement::literal() const
{
    std::string out;
    for (const std::string& l : literalLines()) {
        if (!out.empty()) {
            out += '\n';
        }
        out += l;
    }
    return out;
}

// Every value piece becomes "?" whatever its literal, and values are appended in the same order,
// matching the positional binds made in Query::run. Lines are joined by "\n" as in literal().
Statement::Bound Statement::bound(Dialect dialect) const
{
    std::string text;
    Bound b;
    bool firstLine = true;
    for (const auto& line : lines_) {
        if (!firstLine) {
            text += '\n';
        }
        firstLine = false;
        for (const Piece& p : line) {
            if (p.value) {
                text += '?';
                b.values.push_back(toVariant(*p.value));
            } else {
                text += p.text;
            }
        }
    }
    // Pure ASCII is taken directly as Latin-1. Any byte with its high bit set sends the whole text
    // through the CP1250 conversion.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    b.text = ascii ? QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())) : toQt(text);
    if (dialect == Dialect::Portable) {
        // ^ matches only at the start of the text. Only a leading DELETE not followed by the word
        // FROM gets "FROM " inserted: "delete T where x" becomes "delete FROM T where x", while
        // "DELETE FROM T" is left as it is.
        static const QRegularExpression deleteWithoutFrom(
            QStringLiteral("^(\\s*delete)(\\s+)(?!from\\b)"), QRegularExpression::CaseInsensitiveOption);
        b.text.replace(deleteWithoutFrom, QStringLiteral("\\1\\2FROM "));
    }
    return b;
}

void installRecorder(Recorder* recorder)
{
    recorderSlot() = recorder;
}

// ---------------------------------------------------------------------------------------------------------------
// Connections

Connection::Connection(std::string name, std::string alias, std::vector<std::string> params)
    : name_(std::move(name)), alias_(std::move(alias)), params_(std::move(params))
{
}

// Errors from disconnect are swallowed here. Queries that outlive the connection get a null
// connection_, so their run reports the database as not connected and their destructor skips
// unregistering.
Connection::~Connection()
{
    try {
        disconnect();
    } catch (...) {
    }
    for (Query* q : queries_) {
        q->connection_ = nullptr;
    }
}

// The first line whose trimmed key matches wins. The value is returned untrimmed, so "PASSWORD=x"
// gives "x", and "password" finds it.
std::string Connection::param(std::string_view key) const
{
    const std::string wanted = text::toUpperAscii(key);
    for (const std::string& line : params_) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        if (text::toUpperAscii(trimmed(std::string_view(line).substr(0, eq))) == wanted) {
            return line.substr(eq + 1);
        }
    }
    return {};
}

bool Connection::exists(std::string_view name)
{
    return openNames().count(nameKey(name)) > 0;
}

bool Connection::connected() const
{
    return db_.isValid() && db_.isOpen();
}

bool Connection::recording()
{
    return recorderSlot() != nullptr;
}

void Connection::record(const std::string& text) const
{
    if (Recorder* r = recorderSlot()) {
        r->record(name_, text);
    }
}

void Connection::connect()
{
    // A second connect while open does nothing. A different connection with the same name in any
    // case is refused before the alias is looked up.
    if (connected()) {
        return;
    }
    if (exists(name_)) {
        throw Error(std::string("Databáze \""_cz) + name_ + std::string("\" je již otevřena."_cz));
    }
    const std::optional<AliasEntry> alias = findAlias(alias_);
    if (!alias) {
        throw Error(std::string("Alias databáze \""_cz) + alias_ +
                    std::string("\" není v kel.ini v sekci [ALIASES]."_cz));
    }
    if (!QSqlDatabase::isDriverAvailable(QString::fromStdString(alias->driver))) {
        throw Error(std::string("Ovladač databáze \""_cz) + alias->driver +
                    std::string("\" není nainstalován."_cz));
    }
    // Qt needs a unique connection name. The serial makes a new one on each connect, so a
    // reconnect of "LHP_ORAC" gets "lhp-sql-LHP_ORAC-2" after "-1".
    static int serial = 0;
    qtName_ = QStringLiteral("lhp-sql-%1-%2").arg(toQt(name_)).arg(++serial);
    db_ = QSqlDatabase::addDatabase(QString::fromStdString(alias->driver), qtName_);
    db_.setDatabaseName(toQt(alias->database));
    if (!alias->host.empty()) {
        db_.setHostName(toQt(alias->host));
    }
    if (alias->port >= 0) {
        db_.setPort(alias->port);
    }
    if (!alias->options.empty()) {
        db_.setConnectOptions(toQt(alias->options));
    }
    // The credentials come from the USER NAME and PASSWORD parameter lines.
    const std::string user = param("USER NAME");
    const std::string password = param("PASSWORD");
    if (!db_.open(toQt(user), toQt(password))) {
        // On failure the handle is dropped before removeDatabase, so no copy of the connection is
        // still held, and the name is never registered.
        const std::string why = driverText(db_.lastError());
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(qtName_);
        throw Error(std::string("Databázi \""_cz) + name_ + std::string("\" nelze připojit: "_cz) + why);
    }
    // Dialect and transaction flags change only after a successful open.
    dialect_ = alias->dialect;
    inTransaction_ = false;
    wroteInTransaction_ = false;
    openNames().insert(nameKey(name_));
}

void Connection::disconnect()
{
    // Results are finished and prepared statements dropped first because they belong to the Qt
    // connection about to be removed. Queries stay registered and prepare again after a later
    // connect.
    for (Query* q : queries_) {
        q->finish();
        q->prepared_.clear();
        q->current_ = nullptr;
        q->currentPrepared_ = nullptr;
    }
    if (db_.isValid()) {
        if (db_.isOpen()) {
            if (inTransaction_) {
                db_.rollback();  // an owner that wanted the work kept committed it before
            }
            db_.close();
        }
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(qtName_);
        // The name is released only when a handle existed, so disconnecting an unopened connection
        // only clears the flags.
        openNames().erase(nameKey(name_));
    }
    inTransaction_ = false;
    wroteInTransaction_ = false;
}

// Called before commit, rollback and rollback to a savepoint, so no registered query keeps an
// active result across them.
void Connection::finishResults()
{
    for (Query* q : queries_) {
        q->finish();
    }
}

void Connection::startTransaction()
{
    // A call while a transaction is open does nothing, so nested callers share the outer
    // transaction.
    if (inTransaction_) {
        return;
    }
    if (!connected()) {
        throw Error(std::string("Databáze \""_cz) + name_ + std::string("\" není připojena."_cz));
    }
    if (!db_.transaction()) {
        throw Error(driverText(db_.lastError()));
    }
    inTransaction_ = true;
    wroteInTransaction_ = false;
    record("START TRANSACTION");
}

void Connection::commit()
{
    if (!connected()) {
        throw Error(std::string("Databáze \""_cz) + name_ + std::string("\" není připojena."_cz));
    }
    finishResults();
    if (!db_.commit()) {
        throw Error(driverText(db_.lastError()));
    }
    // The flags are cleared only after the driver succeeds, so a failed commit leaves the
    // transaction marked open.
    inTransaction_ = false;
    wroteInTransaction_ = false;
    record("COMMIT");
}

void Connection::rollback()
{
    if (!connected()) {
        throw Error(std::string("Databáze \""_cz) + name_ + std::string("\" není připojena."_cz));
    }
    finishResults();
    if (!db_.rollback()) {
        throw Error(driverText(db_.lastError()));
    }
    inTransaction_ = false;
    wroteInTransaction_ = false;
    record("ROLLBACK");
}

// Runs a fixed text on a throwaway QSqlQuery, without preparing or binding. The literal is
// recorded only after success and is appended to the error text on failure.
void Connection::runControl(const QString& text, const std::string& literal)
{
    if (!connected()) {
        throw Error(std::string("Databáze \""_cz) + name_ + std::string("\" není připojena."_cz));
    }
    QSqlQuery q(db_);
    if (!q.exec(text)) {
        throw Error(driverText(q.lastError()) + "\n" + literal);
    }
    record(literal);
}

void Connection::savepoint(std::string_view name)
{
    // The name is pasted into the text as given.
    const std::string t = "SAVEPOINT " + std::string(name);
    runControl(toQt(t), t);
}

void Connection::rollbackToSavepoint(std::string_view name)
{
    finishResults();
    const std::string t = "ROLLBACK TO SAVEPOINT " + std::string(name);
    runControl(toQt(t), t);
}

void Connection::releaseSavepoint(std::string_view name)
{
    const std::string t = "RELEASE SAVEPOINT " + std::string(name);
    runControl(toQt(t), t);
}

void Connection::afterFailure()
{
    // Acts only inside a transaction with no write noted. Once a write is made, rolling back would
    // lose it, so the transaction is left to its owner.
    if (!inTransaction_ || wroteInTransaction_ || !connected()) {
        return;
    }
    finishResults();
    // The result of this rollback is ignored, and a failed restart is swallowed, so the caller
    // sees the original error. A failed SELECT in a read-only transaction thus records ROLLBACK
    // and START TRANSACTION.
    db_.rollback();
    inTransaction_ = false;
    record("ROLLBACK");
    try {
        startTransaction();
    } catch (const Error&) {
    }
}

void Connection::execute(const Statement& statement)
{
    // A temporary Query is used, so every call prepares afresh and nothing stays cached.
    Query q(*this);
    q.setStatement(statement);
    q.exec();
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

Query::Query(Connection& connection) : connection_(&connection)
{
    // Registration lets the connection finish this query's results and clear its prepared
    // statements. The destructor removes it again.
    connection.queries_.push_back(this);
}

Query::~Query()
{
    finish();
    prepared_.clear();
    if (connection_) {
        auto& qs = connection_->queries_;
        qs.erase(std::remove(qs.begin(), qs.end(), this), qs.end());
    }
}

// Closes any open result. Prepared statements are kept, so lines given again reuse them.
void Query::setStatement(Statement statement)
{
    close();
    statement_ = std::move(statement);
}

// Ends the active result but keeps the QSqlQuery and the prepared cache.
void Query::finish()
{
    if (current_) {
        current_->finish();
    }
    active_ = false;
    eof_ = true;
}

void Query::close()
{
    finish();
}

void Query::run(bool withRows)
{
    if (!connection_ || !connection_->connected()) {
        const std::string name = connection_ ? connection_->name() : std::string();
        throw Error(std::string("Databáze \""_cz) + name + std::string("\" není připojena."_cz));
    }
    finish();
    // The bound text is the cache key. The same lines with other values give the same "?" text and
    // reuse one prepared statement; each different text adds an entry until disconnect or
    // destruction clears them.
    Statement::Bound b = statement_.bound(connection_->dialect());
    auto it = prepared_.find(b.text);
    if (it == prepared_.end()) {
        auto q = std::make_unique<QSqlQuery>(connection_->database());
        // Forward-only, so rows can't be revisited; first() runs the statement again instead.
        q->setForwardOnly(true);
        if (!q->prepare(b.text)) {
            const std::string why = driverText(q->lastError());
            connection_->afterFailure();
            throw Error(why + "\n" + statement_.literal());
        }
        Prepared p;
        p.query = std::move(q);
        it = prepared_.emplace(b.text, std::move(p)).first;
    }
    currentPrepared_ = &it->second;
    current_ = currentPrepared_->query.get();
    // Values are bound by position, in the order bound() produced them to match the "?" marks.
    for (int i = 0; i < b.values.size(); ++i) {
        current_->bindValue(i, b.values[i]);
    }
    if (!current_->exec()) {
        const std::string why = driverText(current_->lastError());
        current_->finish();
        // A failed statement that is not a SELECT counts as a write, so afterFailure leaves the
        // transaction alone.
        if (!current_->isSelect()) {
            connection_->noteWrite();
        }
        connection_->afterFailure();
        throw Error(why + "\n" + statement_.literal());
    }
    // The literal text is built only when a recorder is installed.
    if (Connection::recording()) {
        connection_->record(statement_.literal());
    }
    // Any statement that is not a SELECT, such as an UPDATE, marks the transaction written. Later
    // read failures then no longer roll it back.
    if (!current_->isSelect()) {
        connection_->noteWrite();
    }
    if (withRows) {
        active_ = true;
        position_ = 0;
        // With no rows, eof_ is true at once and position_ stays 0.
        eof_ = !current_->next();
    } else {
        // exec() ends the result at once, so no active result is left after a statement without
        // rows.
        current_->finish();
    }
}

void Query::open()
{
    run(true);
}

void Query::exec()
{
    run(false);
}

void Query::first()
{
    // Runs the statement again with its current values, because forward-only results can't rewind.
    if (!active_) {
        throw Error(std::string("Dotaz není otevřen."_cz));
    }
    run(true);
}

void Query::next()
{
    if (!active_ || eof_) {
        return;
    }
    // position_ counts every step, including the one that reaches the end: with two rows, open
    // gives 0, next gives 1, and the next call sets eof_ with 2.
    eof_ = !current_->next();
    ++position_;
}

QVariant Query::valueAt(int column) const
{
    if (!active_ || !current_ || eof_) {
        throw Error(std::string("Dotaz nemá řádek."_cz));
    }
    return current_->value(column);
}

int Query::indexOf(std::string_view name) const
{
    if (!active_ || !current_) {
        throw Error(std::string("Dotaz není otevřen."_cz));
    }
    // currentPrepared_ is a pointer, so this const method can fill the cache of the prepared
    // statement in use.
    Prepared& p = *currentPrepared_;
    auto it = p.byName.find(name);
    if (it != p.byName.end()) {
        return it->second;
    }
    // Field names are read once per prepared statement and stored upper-cased. If two names differ
    // only in case, emplace keeps the first index.
    if (!p.namesRead) {
        // the statement's columns do not change between its runs
        const QSqlRecord rec = current_->record();
        for (int i = 0; i < rec.count(); ++i) {
            p.byName.emplace(text::toUpperAscii(fromQt(rec.fieldName(i))), i);
        }
        p.namesRead = true;
    }
    auto upper = p.byName.find(text::toUpperAscii(name));
    const int i = upper == p.byName.end() ? -1 : upper->second;
    // The name as asked is cached with its index, or with -1 when it is missing. Asking "kod" once
    // stores "KOD"→0 and "kod"→0, and later lookups hit at once.
    p.byName.emplace(std::string(name), i);
    return i;
}

bool Query::hasField(std::string_view name) const
{
    return indexOf(name) >= 0;
}

QVariant Query::raw(std::string_view name) const
{
    const int i = indexOf(name);
    // The column check comes before the row check, so a misspelt name is reported even on an empty
    // result.
    if (i < 0) {
        throw Error(std::string("Sloupec \""_cz) + std::string(name) + std::string("\" v dotazu není."_cz));
    }
    if (eof_) {
        throw Error(std::string("Dotaz nemá řádek pro sloupec \""_cz) + std::string(name) + "\".");
    }
    return current_->value(i);
}

bool Query::isNull(std::string_view name) const
{
    return raw(name).isNull();
}

std::string Query::asString(std::string_view name) const
{
    const QVariant v = raw(name);
    if (v.isNull()) {
        return {};
    }
    // A whole double below 1e15, such as 12.0, reads "12". Other values, such as 12.5, fall to
    // QVariant's own text.
    if (v.typeId() == QMetaType::Double) {
        // a whole number stored in a float column reads without a decimal point
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
            return std::to_string(static_cast<long long>(d));
        }
    }
    return fromQt(v.toString());
}

std::int64_t Query::asInt64(std::string_view name) const
{
    const QVariant v = raw(name);
    // Null reads as 0. An integer conversion is tried first; if it fails, a finite double within
    // int64 range is rounded to the nearest integer, so "3.6" gives 4.
    if (v.isNull()) {
        return 0;
    }
    bool ok = false;
    const qlonglong i = v.toLongLong(&ok);
    if (ok) {
        return i;
    }
    const double d = v.toDouble(&ok);
    if (ok && std::isfinite(d) && d >= -9.2e18 && d <= 9.2e18) {
        return static_cast<std::int64_t>(std::llround(d));
    }
    throw Error(std::string("Hodnota sloupce \""_cz) + std::string(name) + std::string("\" není celé číslo."_cz));
}

std::int32_t Query::asInteger(std::string_view name) const
{
    const std::int64_t i = asInt64(name);
    // Nulls also read 0 here. A value such as 3000000000 is outside int32 range and is refused
    // rather than truncated.
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
        throw Error(std::string("Hodnota sloupce \""_cz) + std::string(name) +
                    std::string("\" je mimo rozsah celého čísla."_cz));
    }
    return static_cast<std::int32_t>(i);
}

double Query::asFloat(std::string_view name) const
{
    const QVariant v = raw(name);
    if (v.isNull()) {
        return 0.0;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Null reads as 0.0; any other value that doesn't convert to a double is an error.
    if (!ok) {
        throw Error(std::string("Hodnota sloupce \""_cz) + std::string(name) + std::string("\" není číslo."_cz));
    }
    return d;
}

QDate Query::asDate(std::string_view name) const
{
    const QVariant v = raw(name);
    if (v.isNull()) {
        return {};
    }
    // A date-time keeps only its date. Any other value that doesn't convert to a valid date is
    // read from the first ten characters of its text as ISO, so a "yyyy-MM-dd" text followed by a
    // time still reads. Null gives an invalid QDate.
    if (v.typeId() == QMetaType::QDateTime) {
        return v.toDateTime().date();
    }
    QDate d = v.toDate();
    if (!d.isValid()) {
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
    return d;
}

std::vector<Column> Query::columns() const
{
    if (!active_ || !current_) {
        throw Error(std::string("Dotaz není otevřen."_cz));
    }
    std::vector<Column> out;
    // The record is read on every call, unlike indexOf's cache. An open query is needed, but not a
    // current row.
    const QSqlRecord rec = current_->record();
    for (int i = 0; i < rec.count(); ++i) {
        out.push_back(Column{fromQt(rec.fieldName(i)), rec.field(i).metaType().id()});
    }
    return out;
}

} // namespace lhp::sql
