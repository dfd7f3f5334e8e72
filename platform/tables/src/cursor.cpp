#include "tables/cursor.h"
#include "tables/write_batch.h"

#include "cell.h"
#include "text_util.h"

#include "platform/text.h"

#include <algorithm>

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

std::vector<std::string> splitNames(const std::string& names)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string::npos) {
            end = names.size();
        }
        const std::string_view part = detail::trimBlanks(std::string_view(names).substr(start, end - start));
        if (!part.empty()) {
            out.emplace_back(part);
        }
        start = end + 1;
    }
    return out;
}

bool startsWith(const std::vector<int>& fields, const std::vector<int>& prefix)
{
    return prefix.size() <= fields.size() && std::equal(prefix.begin(), prefix.end(), fields.begin());
}

} // namespace

Cursor::Cursor(TableSession& session) : session_(&session) {}

Cursor::Cursor(TableSession& session, std::shared_ptr<TableImage> result)
    : session_(&session), readOnly_(true), isResult_(true), image_(std::move(result))
{
    image_->addListener(this);
    for (int i = 0; i < image_->fieldCount(); ++i) {
        fields_.push_back(Field(this, i));
    }
    state_ = CursorState::Browse;
    resolveOrder();
    restartView();
}

Cursor::~Cursor()
{
    closeQuietly();
    if (master_ != nullptr) {
        auto& siblings = master_->details_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        master_ = nullptr;
    }
    for (Cursor* detail : details_) {
        detail->master_ = nullptr;
        detail->linkFieldNames_.clear();
        detail->masterFieldNames_.clear();
        detail->linkValues_.clear();
        detail->linkEmpty_ = true;
    }
    details_.clear();
}

void Cursor::closeQuietly() noexcept
{
    try {
        close();
    } catch (const std::exception& e) {
        session_->reportError(message(image_ ? image_->name() : tableName_, ": ", e.what()));
    } catch (...) {
        session_->reportError(message(tableName_, ": neznámá chyba při zavírání tabulky"_cz));
    }
    if (active()) { // the pending change could not be posted: it is dropped
        state_ = CursorState::Browse;
        try {
            detach();
        } catch (...) {
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Set-up, open and close

void Cursor::setDatabaseName(std::string name)
{
    databaseName_ = std::move(name);
}

void Cursor::setTableName(std::string name)
{
    tableName_ = std::move(name);
}

void Cursor::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly || isResult_;
}

void Cursor::setExclusive(bool exclusive)
{
    exclusive_ = exclusive;
}

bool Cursor::readOnly() const
{
    return readOnly_ || databaseReadOnly_ || (image_ && image_->readOnly());
}

std::string Cursor::readOnlyMessage() const
{
    std::string out = message(image_->name(), ": tabulka je jen pro čtení"_cz);
    if (image_->readOnly() && !image_->readOnlyReason().empty()) {
        out += message(" (", image_->readOnlyReason(), ")");
    }
    return out;
}

void Cursor::setIndexFieldNames(std::string names)
{
    if (!active()) {
        indexFieldNames_ = std::move(names);
        return;
    }
    checkBrowseMode();
    const std::string previous = indexFieldNames_;
    indexFieldNames_ = std::move(names);
    try {
        resolveOrder();
    } catch (...) {
        indexFieldNames_ = previous;
        resolveOrder();
        throw;
    }
    rangeActive_ = false;
    rangeLow_.clear();
    rangeHigh_.clear();
    syncedVersion_ = image_->version() - 1; // relocate the current row in the new order
    sync();
    notify(&CursorObserver::scrolled);
}

std::vector<int> Cursor::fieldList(const std::string& names, std::string_view what) const
{
    std::vector<int> out;
    for (const std::string& name : splitNames(names)) {
        const int f = image_->fieldIndex(name);
        if (f < 0) {
            throw TableError(ErrorKind::FieldNotFound, image_->name(), name,
                             message(image_->name(), ": pole "_cz, what, " '", name, "' neexistuje"_cz));
        }
        out.push_back(f);
    }
    return out;
}

void Cursor::resolveOrder()
{
    std::vector<int> wanted = fieldList(indexFieldNames_, "indexu"_cz);
    linkFields_.clear();
    if (master_ != nullptr) {
        linkFields_ = fieldList(linkFieldNames_, "vazby"_cz);
        if (wanted.empty()) {
            wanted = linkFields_;
        }
    }
    const TableImage::Order& order = image_->orderFor(wanted);
    if (!startsWith(order.fields, linkFields_)) {
        throw TableError(ErrorKind::OpenFailed, image_->name(), "",
                         message(image_->name(), ": index '"_cz, indexFieldNames_, "' nezačíná poli vazby '"_cz,
                                 linkFieldNames_, "'"));
    }
    order_ = &order;
    seekFields_ = order.fields;
    keyBuffer_.assign(seekFields_.size(), Value());
    keyAssigned_ = 0;
}

void Cursor::open()
{
    if (active()) {
        return;
    }
    if (!runHook(&CursorHooks::beforeOpen)) {
        return;
    }
    if (active()) { // the hook opened it
        return;
    }
    std::shared_ptr<TableImage> image = session_->acquire({databaseName_, tableName_}, exclusive_,
                                                          &databaseReadOnly_);
    image_ = image;
    try {
        if (fields_.size() != static_cast<size_t>(image_->fieldCount())) {
            fields_.clear();
            for (int i = 0; i < image_->fieldCount(); ++i) {
                fields_.push_back(Field(this, i));
            }
        }
        resolveOrder();
        state_ = CursorState::Browse;
        linkValues_ = masterLinkValues();
    } catch (...) {
        state_ = CursorState::Inactive;
        order_ = nullptr;
        image_.reset();
        session_->release(image);
        throw;
    }
    image_->addListener(this);
    buffer_.clear();
    modified_ = false;
    linkEmpty_ = master_ != nullptr && linkValues_.empty();
    restartView();
    runHook(&CursorHooks::afterOpen);
    if (active()) {
        notify(&CursorObserver::scrolled);
        notifyDetails();
    }
}

void Cursor::close()
{
    if (!active()) {
        return;
    }
    checkBrowseMode();
    if (active()) {
        detach();
    }
}

void Cursor::detach()
{
    image_->removeListener(this);
    std::shared_ptr<TableImage> image = std::move(image_);
    image_.reset();
    state_ = CursorState::Inactive;
    order_ = nullptr;
    seekFields_.clear();
    keyBuffer_.clear();
    buffer_.clear();
    modified_ = false;
    current_ = kNoRow;
    viewBegin_ = viewEnd_ = pos_ = 0;
    bof_ = eof_ = true;
    if (!isResult_) {
        session_->release(image);
    }
    notify(&CursorObserver::scrolled);
    notifyDetails();
}

void Cursor::requireActive(std::string_view what) const
{
    if (!active()) {
        throw TableError(
            ErrorKind::OpenFailed, tableName_, "",
            message(tableName_.empty() ? std::string("tabulka") : tableName_, ": tabulka je zavřená, nelze "_cz, what));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Fields

Field& Cursor::field(int index)
{
    requireActive("číst její pole"_cz);
    if (index < 0 || index >= fieldCount()) {
        throw TableError(ErrorKind::FieldNotFound, image_ ? image_->name() : tableName_, std::to_string(index),
                         message("číslo pole "_cz, std::to_string(index), " je mimo rozsah"_cz));
    }
    return fields_[static_cast<size_t>(index)];
}

Field* Cursor::findField(std::string_view name)
{
    if (!active()) {
        return nullptr;
    }
    const int f = image_->fieldIndex(name);
    return f < 0 ? nullptr : &fields_[static_cast<size_t>(f)];
}

Field& Cursor::fieldByName(std::string_view name)
{
    if (Field* f = findField(name)) {
        return *f;
    }
    const std::string table = image_ ? image_->name() : tableName_;
    throw TableError(ErrorKind::FieldNotFound, table, std::string(name),
                     message(table, ": pole '"_cz, name, "' neexistuje"_cz));
}

int Cursor::recordSize() const
{
    if (!active()) {
        return 0;
    }
    int sum = 0;
    for (const Field& f : fields_) {
        sum += f.dataSize();
    }
    return sum;
}

Value Cursor::currentValue(int field) const
{
    switch (state_) {
    case CursorState::Edit:
    case CursorState::Insert:
        return buffer_[static_cast<size_t>(field)];
    case CursorState::SetKey: {
        auto it = std::find(seekFields_.begin(), seekFields_.end(), field);
        return it == seekFields_.end() ? Value() : keyBuffer_[static_cast<size_t>(it - seekFields_.begin())];
    }
    case CursorState::Browse:
        const_cast<Cursor*>(this)->sync();
        return current_ == kNoRow ? Value() : image_->valueAt(current_, field);
    default:
        return Value();
    }
}

void Cursor::assign(int field, const Value& value)
{
    const FieldDef& def = image_->fields()[static_cast<size_t>(field)];
    if (state_ == CursorState::SetKey) {
        auto it = std::find(seekFields_.begin(), seekFields_.end(), field);
        if (it == seekFields_.end()) {
            throw TableError(ErrorKind::NotInKeyMode, image_->name(), def.name,
                             message(image_->name(), ": pole '"_cz, def.name, "' nepatří k aktivnímu indexu"_cz));
        }
        const auto i = static_cast<size_t>(it - seekFields_.begin());
        keyBuffer_[i] = convertForField(value, def, true);
        keyAssigned_ = std::max(keyAssigned_, static_cast<int>(i) + 1);
        return;
    }
    if (state_ != CursorState::Edit && state_ != CursorState::Insert) {
        throw TableError(ErrorKind::NotEditing, image_ ? image_->name() : tableName_, def.name,
                         message(image_ ? image_->name() : tableName_,
                                 ": tabulka není v režimu úprav ani vkládání (pole '"_cz, def.name, "')"));
    }
    buffer_[static_cast<size_t>(field)] = convertForField(value, def, false);
    modified_ = true;
    if (state_ == CursorState::Edit && std::find(assigned_.begin(), assigned_.end(), field) == assigned_.end()) {
        assigned_.push_back(field);
    }
    std::function<void(Field&)> hook;
    for (const auto& [name, fn] : onChange_) {
        if (sameName(name, def.name)) {
            hook = fn;
        }
    }
    if (hook) {
        try {
            hook(fields_[static_cast<size_t>(field)]);
        } catch (const AbortOperation&) {
        }
    }
    notify(&CursorObserver::dataChanged);
    for (Cursor* detail : std::vector<Cursor*>(details_)) {
        for (const std::string& name : splitNames(detail->masterFieldNames_)) {
            if (sameName(name, def.name)) {
                detail->masterChanged();
                break;
            }
        }
    }
}

void Cursor::setOnChange(std::string_view fieldName, std::function<void(Field&)> hook)
{
    for (auto it = onChange_.begin(); it != onChange_.end(); ++it) {
        if (sameName(it->first, fieldName)) {
            if (hook) {
                it->second = std::move(hook);
            } else {
                onChange_.erase(it);
            }
            return;
        }
    }
    if (hook) {
        onChange_.emplace_back(std::string(fieldName), std::move(hook));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// View and position

void Cursor::computeView()
{
    const size_t n = order_->rows.size();
    if (linkEmpty_) {
        viewBegin_ = viewEnd_ = 0;
        return;
    }
    // Every post recomputes the view of every cursor on the image: the bounds are read in place, and copied only
    // when link values go in front of them.
    static const Values none;
    const Values* low = rangeActive_ ? &rangeLow_ : &none;
    const Values* high = rangeActive_ ? &rangeHigh_ : &none;
    Values linkedLow;
    Values linkedHigh;
    if (!linkValues_.empty()) {
        const size_t nl = linkValues_.size();
        auto withLink = [&](const Values& bound) {
            Values out = linkValues_;
            for (size_t i = nl; i < bound.size(); ++i) {
                out.push_back(bound[i]);
            }
            return out;
        };
        linkedLow = withLink(*low);
        linkedHigh = withLink(*high);
        low = &linkedLow;
        high = &linkedHigh;
    }
    viewBegin_ = low->empty() ? 0 : image_->lowerBound(*order_, *low, 0, n);
    viewEnd_ = high->empty() ? n : image_->upperBound(*order_, *high, viewBegin_, n);
    if (viewEnd_ < viewBegin_) {
        viewEnd_ = viewBegin_;
    }
}

void Cursor::sync()
{
    if (!image_ || !order_ || syncedVersion_ == image_->version()) {
        return;
    }
    syncedVersion_ = image_->version();
    computeView();
    placeCurrent();
}

void Cursor::placeCurrent()
{
    if (viewEnd_ == viewBegin_) {
        setEmptyPosition();
        return;
    }
    if (current_ != kNoRow && image_->isLive(current_)) {
        const size_t p = image_->positionOf(*order_, current_, pos_);
        if (p < viewBegin_) {
            placeAt(viewBegin_);
        } else if (p >= viewEnd_) {
            placeAt(viewEnd_ - 1);
        } else {
            placeAt(p);
        }
    } else {
        placeAt(viewBegin_);
        bof_ = true;
    }
    if (pos_ + 1 != viewEnd_) {
        eof_ = false;
    }
    if (pos_ != viewBegin_) {
        bof_ = false;
    }
}

void Cursor::placeAt(size_t position)
{
    pos_ = position;
    current_ = order_->rows[position];
}

void Cursor::restartView()
{
    computeView();
    syncedVersion_ = image_->version();
    standOnFirst();
}

void Cursor::standOnFirst()
{
    if (viewEnd_ > viewBegin_) {
        placeAt(viewBegin_);
        bof_ = true;
        eof_ = false;
    } else {
        setEmptyPosition();
    }
}

void Cursor::setEmptyPosition()
{
    current_ = kNoRow;
    pos_ = viewBegin_;
    bof_ = eof_ = true;
}

void Cursor::afterMove(bool scrolled)
{
    notify(scrolled ? &CursorObserver::scrolled : &CursorObserver::rowChanged);
    notifyDetails();
}

bool Cursor::isEmpty() const
{
    return recordCount() == 0;
}

int Cursor::recordCount() const
{
    if (!active()) {
        return 0;
    }
    const_cast<Cursor*>(this)->sync();
    return static_cast<int>(viewEnd_ - viewBegin_);
}

int Cursor::recNo() const
{
    if (!active()) {
        return -1;
    }
    const_cast<Cursor*>(this)->sync();
    if (current_ == kNoRow || pos_ < viewBegin_ || pos_ >= viewEnd_) {
        return -1;
    }
    return static_cast<int>(pos_ - viewBegin_);
}

void Cursor::first()
{
    requireActive("se v ní pohybovat"_cz);
    checkBrowseMode();
    sync();
    standOnFirst();
    afterMove(true);
}

void Cursor::last()
{
    requireActive("se v ní pohybovat"_cz);
    checkBrowseMode();
    sync();
    if (viewEnd_ == viewBegin_) {
        setEmptyPosition();
    } else {
        placeAt(viewEnd_ - 1);
        bof_ = false;
        eof_ = true;
    }
    afterMove(true);
}

void Cursor::next()
{
    moveBy(1);
}

void Cursor::prior()
{
    moveBy(-1);
}

int Cursor::moveBy(int distance)
{
    requireActive("se v ní pohybovat"_cz);
    checkBrowseMode();
    sync();
    if (distance == 0) {
        return 0;
    }
    if (viewEnd_ == viewBegin_) {
        setEmptyPosition();
        return 0;
    }
    bof_ = eof_ = false;
    int moved = 0;
    if (distance > 0) {
        const size_t room = viewEnd_ - 1 - pos_;
        moved = static_cast<int>(std::min<size_t>(room, static_cast<size_t>(distance)));
        if (moved < distance) {
            eof_ = true;
        }
    } else {
        const size_t room = pos_ - viewBegin_;
        moved = -static_cast<int>(std::min<size_t>(room, static_cast<size_t>(-static_cast<long long>(distance))));
        if (moved > distance) {
            bof_ = true;
        }
    }
    if (moved != 0) {
        placeAt(static_cast<size_t>(static_cast<long long>(pos_) + moved));
        afterMove(false);
    }
    return moved;
}

Bookmark Cursor::bookmark() const
{
    const_cast<Cursor*>(this)->sync();
    return current_;
}

bool Cursor::gotoBookmark(Bookmark bookmark)
{
    requireActive("se v ní pohybovat"_cz);
    checkBrowseMode();
    sync();
    if (!image_->isLive(bookmark)) {
        return false;
    }
    const size_t p = image_->positionOf(*order_, bookmark);
    if (p < viewBegin_ || p >= viewEnd_ || order_->rows[p] != bookmark) {
        return false;
    }
    placeAt(p);
    bof_ = eof_ = false;
    afterMove(false);
    return true;
}

void Cursor::refresh()
{
    requireActive("ji obnovit"_cz);
    checkBrowseMode();
    if (!isResult_) {
        session_->writeState().refreshHeld(*session_, *image_);
    }
    syncedVersion_ = image_->version() - 1;
    sync();
    notify(&CursorObserver::dataChanged);
    notifyDetails();
}

void Cursor::rowDeleting(RowId row)
{
    sync();
    if (current_ != row || state_ == CursorState::Inactive) {
        return;
    }
    if (pos_ + 1 < viewEnd_) {
        current_ = order_->rows[pos_ + 1];
    } else if (pos_ > viewBegin_) {
        current_ = order_->rows[pos_ - 1];
    } else {
        current_ = kNoRow;
    }
}

void Cursor::imageChanged()
{
    if (!active() || !order_) {
        return;
    }
    const RowId before = current_;
    if (image_->changeKeptOrders() && syncedVersion_ + 1 == image_->version()) {
        syncedVersion_ = image_->version(); // no row moved: the view and the position stand
    } else {
        sync();
    }
    notify(&CursorObserver::dataChanged);
    if (current_ != before) {
        notifyDetails();
    } else {
        // A post elsewhere may have changed the link values of the current row.
        for (Cursor* detail : std::vector<Cursor*>(details_)) {
            detail->masterChanged();
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Controls and observers

void Cursor::disableControls()
{
    ++disabled_;
}

void Cursor::enableControls()
{
    if (disabled_ > 0 && --disabled_ == 0 && pendingNotice_) {
        pendingNotice_ = false;
        notify(&CursorObserver::dataChanged);
    }
}

void Cursor::addObserver(CursorObserver* observer)
{
    observers_.push_back(observer);
}

void Cursor::removeObserver(CursorObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Cursor::notify(void (CursorObserver::*event)())
{
    if (disabled_ > 0) {
        pendingNotice_ = true;
        return;
    }
    if (observers_.empty()) {
        return; // the usual cursor of a computation: every assignment and post comes here
    }
    for (CursorObserver* o : std::vector<CursorObserver*>(observers_)) {
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) {
            (o->*event)();
        }
    }
}

bool Cursor::runHook(CursorHooks::Hook CursorHooks::*hook)
{
    if (!(hooks_.*hook)) {
        return true;
    }
    CursorHooks::Hook fn = hooks_.*hook; // a copy: the hook may replace or clear itself
    try {
        fn(*this);
    } catch (const AbortOperation&) {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Key mode and seeks

void Cursor::requireIndex()
{
    if (seekFields_.empty()) {
        throw TableError(ErrorKind::NotInKeyMode, image_->name(), "",
                         message(image_->name(), ": tabulka nemá index, podle kterého by šlo hledat"_cz));
    }
}

void Cursor::setKey()
{
    requireActive("v ní hledat podle klíče"_cz);
    checkBrowseMode();
    requireIndex();
    std::fill(keyBuffer_.begin(), keyBuffer_.end(), Value());
    keyAssigned_ = 0;
    state_ = CursorState::SetKey;
}

void Cursor::editKey()
{
    requireActive("v ní hledat podle klíče"_cz);
    checkBrowseMode();
    requireIndex();
    state_ = CursorState::SetKey;
}

void Cursor::leaveKeyMode()
{
    if (state_ == CursorState::SetKey) {
        state_ = CursorState::Browse;
    }
}

void Cursor::setKeyField(std::string_view name, const Value& value)
{
    requireActive("v ní hledat podle klíče"_cz);
    const int f = fieldByName(name).index();
    if (state_ != CursorState::SetKey) {
        throw TableError(ErrorKind::NotInKeyMode, image_->name(), std::string(name),
                         message(image_->name(), ": tabulka není v režimu zadávání klíče (pole '"_cz, name, "')"));
    }
    assign(f, value);
}

bool Cursor::seek(bool exact)
{
    leaveKeyMode();
    sync();
    const size_t n = keyAssigned_ > 0 ? static_cast<size_t>(keyAssigned_) : keyBuffer_.size();
    const Values key(keyBuffer_.begin(), keyBuffer_.begin() + static_cast<std::ptrdiff_t>(n));
    const size_t p = image_->lowerBound(*order_, key, viewBegin_, viewEnd_);
    if (p < viewEnd_ && (!exact || image_->compareToKey(*order_, order_->rows[p], key) == 0)) {
        placeAt(p);
        bof_ = eof_ = false;
        afterMove(false);
        return true;
    }
    if (exact) {
        return false;
    }
    if (viewEnd_ > viewBegin_) {
        placeAt(viewEnd_ - 1);
        bof_ = false;
        eof_ = true;
    } else {
        setEmptyPosition();
    }
    afterMove(false);
    return false;
}

bool Cursor::gotoKey()
{
    requireActive("v ní hledat podle klíče"_cz);
    requireIndex();
    return seek(true);
}

void Cursor::gotoNearest()
{
    requireActive("v ní hledat podle klíče"_cz);
    requireIndex();
    seek(false);
}

Values Cursor::keyFromValues(const Values& values, std::string_view what) const
{
    if (values.size() > seekFields_.size() || values.empty()) {
        throw TableError(ErrorKind::NotInKeyMode, image_->name(), "",
                         message(image_->name(), ": ", what, " s "_cz, std::to_string(values.size()),
                                 " hodnotami pro index o "_cz, std::to_string(seekFields_.size()), " polích"_cz));
    }
    Values out;
    out.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        out.push_back(convertForField(values[i], image_->fields()[static_cast<size_t>(seekFields_[i])], true));
    }
    return out;
}

bool Cursor::findKey(const Values& values)
{
    setKey();
    Values key = keyFromValues(values, "findKey");
    std::copy(key.begin(), key.end(), keyBuffer_.begin());
    keyAssigned_ = static_cast<int>(key.size());
    return seek(true);
}

void Cursor::findNearest(const Values& values)
{
    setKey();
    Values key = keyFromValues(values, "findNearest");
    std::copy(key.begin(), key.end(), keyBuffer_.begin());
    keyAssigned_ = static_cast<int>(key.size());
    seek(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Ranges and links

void Cursor::setRange(const Values& low, const Values& high)
{
    requireActive("na ni nastavit rozsah"_cz);
    checkBrowseMode();
    requireIndex();
    // The range it has already, on an image unchanged since the view was computed (a counter table asked for its
    // one row on every call): the view stands, only the position goes back to its first row. The bounds are
    // converted value by value as keyFromValues does, refusing what it refuses, but not copied.
    const auto held = [&](const Values& given, const Values& bound) {
        if (given.size() != bound.size()) {
            return false;
        }
        for (size_t i = 0; i < given.size(); ++i) {
            const FieldDef& def = image_->fields()[static_cast<size_t>(seekFields_[i])];
            const Value& g = given[i];
            // A text that fits its alpha field and an integer of an integer field convert to themselves.
            const bool asConverted =
                (def.type == FieldType::Alpha && g.isString() && !g.string().empty() &&
                 (def.size <= 0 || g.string().size() <= static_cast<size_t>(def.size))) ||
                (isIntegerType(def.type) && g.isInteger());
            if (!(asConverted ? g == bound[i] : convertForField(g, def, true) == bound[i])) {
                return false;
            }
        }
        return true;
    };
    if (rangeActive_ && syncedVersion_ == image_->version() && held(low, rangeLow_) && held(high, rangeHigh_)) {
        standOnFirst();
        afterMove(true);
        return;
    }
    Values lo = low.empty() ? Values() : keyFromValues(low, "setRange");
    Values hi = high.empty() ? Values() : keyFromValues(high, "setRange");
    rangeLow_ = std::move(lo);
    rangeHigh_ = std::move(hi);
    rangeActive_ = true;
    restartView();
    afterMove(true);
}

void Cursor::cancelRange()
{
    requireActive("zrušit její rozsah"_cz);
    checkBrowseMode();
    if (!rangeActive_) {
        return;
    }
    rangeActive_ = false;
    rangeLow_.clear();
    rangeHigh_.clear();
    restartView();
    afterMove(true);
}

void Cursor::setMaster(Cursor* master, std::string masterFields, std::string detailFields)
{
    if (master == nullptr) {
        clearMaster();
        return;
    }
    if (splitNames(masterFields).size() != splitNames(detailFields).size() || splitNames(masterFields).empty()) {
        throw TableError(ErrorKind::FieldNotFound, tableName_, detailFields,
                         message(tableName_, ": pole vazby '"_cz, detailFields,
                                 "' netvoří dvojice s poli nadřízené tabulky '"_cz, masterFields, "'"));
    }
    if (active()) {
        checkBrowseMode();
    }
    if (master_ != nullptr && master_ != master) {
        auto& siblings = master_->details_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (master_ != master) {
        master->details_.push_back(this);
    }
    master_ = master;
    masterFieldNames_ = std::move(masterFields);
    linkFieldNames_ = std::move(detailFields);
    if (active()) {
        resolveOrder();
        linkValues_.clear();
        linkEmpty_ = false;
        const Values values = masterLinkValues();
        linkEmpty_ = values.empty();
        linkValues_ = values;
        restartView();
        afterMove(true);
    }
}

void Cursor::clearMaster()
{
    if (master_ == nullptr) {
        return;
    }
    auto& siblings = master_->details_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    master_ = nullptr;
    masterFieldNames_.clear();
    linkFieldNames_.clear();
    linkValues_.clear();
    linkEmpty_ = false;
    if (active()) {
        checkBrowseMode();
        resolveOrder();
        syncedVersion_ = image_->version() - 1;
        sync();
        afterMove(true);
    }
}

Values Cursor::masterLinkValues() const
{
    if (master_ == nullptr || !image_) {
        return {};
    }
    if (!master_->active()) {
        return {};
    }
    const bool editing = master_->state_ == CursorState::Edit || master_->state_ == CursorState::Insert;
    master_->sync();
    if (!editing && master_->current_ == kNoRow) {
        return {};
    }
    Values out;
    const std::vector<std::string> names = splitNames(masterFieldNames_);
    for (size_t i = 0; i < names.size() && i < linkFields_.size(); ++i) {
        const int mf = master_->image_->fieldIndex(names[i]);
        if (mf < 0) {
            throw TableError(
                ErrorKind::FieldNotFound, master_->image_->name(), names[i],
                message(master_->image_->name(), ": pole nadřízené tabulky '"_cz, names[i], "' neexistuje"_cz));
        }
        const Value v = editing ? master_->buffer_[static_cast<size_t>(mf)]
                                : master_->image_->valueAt(master_->current_, mf);
        try {
            out.push_back(convertForField(v, image_->fields()[static_cast<size_t>(linkFields_[i])], true));
        } catch (const lhp::EConvertError&) {
            return {};
        }
    }
    return out;
}

void Cursor::masterChanged()
{
    if (!active() || master_ == nullptr) {
        return;
    }
    const Values values = masterLinkValues();
    const bool empty = values.empty();
    if (empty == linkEmpty_ && values == linkValues_) {
        return;
    }
    checkBrowseMode();
    linkEmpty_ = empty;
    linkValues_ = values;
    restartView();
    afterMove(true);
}

void Cursor::notifyDetails()
{
    for (Cursor* detail : std::vector<Cursor*>(details_)) {
        detail->masterChanged();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Editing in memory

void Cursor::edit()
{
    requireActive("ji upravovat"_cz);
    if (state_ == CursorState::Edit || state_ == CursorState::Insert) {
        return;
    }
    leaveKeyMode();
    if (readOnly()) {
        throw TableError(ErrorKind::ReadOnly, image_->name(), "", readOnlyMessage());
    }
    sync();
    if (current_ == kNoRow) {
        insert();
        return;
    }
    if (!runHook(&CursorHooks::beforeEdit)) {
        return;
    }
    if (state_ != CursorState::Browse) {
        return;
    }
    sync();
    if (current_ == kNoRow) {
        insert();
        return;
    }
    editedRow_ = current_;
    buffer_.clear(); // keeps its room from the last post
    const int fieldCount = image_->fieldCount();
    buffer_.reserve(static_cast<size_t>(fieldCount));
    for (int f = 0; f < fieldCount; ++f) {
        buffer_.push_back(image_->valueAt(current_, f));
    }
    assigned_.clear();
    editVersion_ = image_->version();
    editReplacements_ = image_->replacements();
    modified_ = false;
    state_ = CursorState::Edit;
    notify(&CursorObserver::dataChanged);
    runHook(&CursorHooks::afterEdit);
}

void Cursor::insert()
{
    doInsert(false);
}

void Cursor::append()
{
    doInsert(true);
}

void Cursor::doInsert(bool append)
{
    requireActive("do ní vkládat"_cz);
    checkBrowseMode();
    if (readOnly()) {
        throw TableError(ErrorKind::ReadOnly, image_->name(), "", readOnlyMessage());
    }
    if (!runHook(&CursorHooks::beforeInsert)) {
        return;
    }
    if (!active()) {
        return;
    }
    checkBrowseMode(); // the hook may have left a change pending
    sync();
    if (append && viewEnd_ > viewBegin_) {
        placeAt(viewEnd_ - 1);
    }
    insertFrom_ = current_;
    buffer_.assign(static_cast<size_t>(image_->fieldCount()), Value());
    if (!linkEmpty_) {
        for (size_t i = 0; i < linkFields_.size() && i < linkValues_.size(); ++i) {
            buffer_[static_cast<size_t>(linkFields_[i])] = linkValues_[i];
        }
    }
    modified_ = false;
    editedRow_ = kNoRow;
    state_ = CursorState::Insert;
    bof_ = eof_ = false;
    notify(&CursorObserver::dataChanged);
    notifyDetails();
    runHook(&CursorHooks::afterInsert);
}

void Cursor::post()
{
    requireActive("do ní ukládat"_cz);
    if (state_ == CursorState::SetKey) {
        leaveKeyMode();
        return;
    }
    if (state_ != CursorState::Edit && state_ != CursorState::Insert) {
        throw TableError(ErrorKind::NotEditing, image_->name(), "",
                         message(image_->name(), ": uložení řádku mimo režim úprav a vkládání"_cz));
    }
    if (!runHook(&CursorHooks::beforePost)) {
        return;
    }
    if (state_ != CursorState::Edit && state_ != CursorState::Insert) {
        return; // the hook cancelled or posted the row itself
    }
    if (readOnly()) {
        throw TableError(ErrorKind::ReadOnly, image_->name(), "", readOnlyMessage());
    }
    // The row is written from the buffer itself unless a text must be cut to its width or an empty
    // auto-increment field takes its number: those go to a copy, so that a refused post leaves the buffer as it was.
    const auto tooLong = [](const FieldDef& def, const Value& v) {
        return def.type == FieldType::Alpha && v.isString() && def.size > 0 &&
               v.string().size() > static_cast<size_t>(def.size);
    };
    bool adjusted = false;
    for (size_t f = 0; f < buffer_.size() && !adjusted; ++f) {
        const FieldDef& def = image_->fields()[f];
        adjusted = tooLong(def, buffer_[f]) || (def.type == FieldType::AutoInc && buffer_[f].isNull());
    }
    Values copy;
    if (adjusted) {
        copy = buffer_;
        for (size_t f = 0; f < copy.size(); ++f) {
            const FieldDef& def = image_->fields()[f];
            if (tooLong(def, copy[f])) {
                copy[f] = Value(copy[f].string().substr(0, static_cast<size_t>(def.size)));
            }
        }
    }
    Values& values = adjusted ? copy : buffer_;
    const CursorState was = state_;
    RowId row = editedRow_;
    // An edit on an image unchanged since it began differs from the stored row at most in the fields assigned:
    // only those are compared and stored.
    const std::vector<int>* changed =
        was == CursorState::Edit && !adjusted && image_->version() == editVersion_ ? &assigned_ : nullptr;
    // An edit that leaves every value as stored changes no byte of the table: it is not staged, so that a save
    // posting whole records writes only the tables whose values moved.
    if (was == CursorState::Edit && image_->replacements() != editReplacements_) {
        // The table was read again since the edit began (another program committed to it): the edited row's id
        // names another row now, and the values the edit began from may be gone. The buffer stays for a look.
        throw TableError(ErrorKind::BatchFailed, image_->name(), "",
                         message(image_->name(),
                                 ": tabulku změnil jiný program a byla znovu načtena; změna nebyla zapsána"_cz));
    }
    if (was != CursorState::Edit || !image_->isLive(row) || !image_->storedAs(row, values, changed)) {
        // The write side checks the row and stages it in the running write batch, or writes it as a batch of
        // its own; a failure leaves the state and the buffer as they were.
        PostScope scope(*session_, image_, was == CursorState::Edit);
        scope.checkRow(values, editedRow_,
                       changed && std::none_of(changed->begin(), changed->end(),
                                               [&](int f) { return f < image_->keyFieldCount(); }));
        scope.beforeChange();
        // The image notifies every cursor, this one included; leave edit state first so that re-entrant readers
        // see the written row.
        if (was == CursorState::Insert) {
            row = image_->insertRow(values);
        } else {
            // A lock that re-read the table refused the edit above; the check only keeps that a local matter.
            image_->updateRow(row, values, image_->version() == editVersion_ ? changed : nullptr);
        }
        scope.finish();
    }
    state_ = CursorState::Browse;
    buffer_.clear();
    modified_ = false;
    editedRow_ = kNoRow;
    current_ = row;
    // The image told this cursor of the change already, and the view it computed then still holds: only the
    // posted row is placed in it.
    if (syncedVersion_ != image_->version()) {
        syncedVersion_ = image_->version();
        computeView();
    }
    placeCurrent();
    notify(&CursorObserver::dataChanged);
    notifyDetails();
    runHook(&CursorHooks::afterPost);
}

void Cursor::cancel()
{
    if (!active()) {
        return;
    }
    if (state_ == CursorState::SetKey) {
        leaveKeyMode();
        return;
    }
    if (state_ != CursorState::Edit && state_ != CursorState::Insert) {
        return;
    }
    const bool wasInsert = state_ == CursorState::Insert;
    state_ = CursorState::Browse;
    buffer_.clear();
    modified_ = false;
    editedRow_ = kNoRow;
    if (wasInsert) {
        current_ = insertFrom_;
        syncedVersion_ = image_->version() - 1;
        sync();
    }
    notify(&CursorObserver::dataChanged);
    notifyDetails();
}

void Cursor::remove()
{
    requireActive("z ní mazat"_cz);
    if (state_ == CursorState::Insert || state_ == CursorState::SetKey) {
        cancel();
        return;
    }
    if (readOnly()) {
        throw TableError(ErrorKind::ReadOnly, image_->name(), "", readOnlyMessage());
    }
    PostScope scope(*session_, image_, true);
    sync();
    if (current_ == kNoRow) {
        throw TableError(ErrorKind::NotFound, image_->name(), "",
                         message(image_->name(), ": není žádný řádek ke smazání"_cz));
    }
    scope.beforeChange();
    image_->deleteRow(current_); // moves this cursor (like every other one on the row) to its neighbour
    scope.finish();
    state_ = CursorState::Browse;
    buffer_.clear();
    modified_ = false;
    editedRow_ = kNoRow;
    sync();
    afterMove(false);
}

void Cursor::checkBrowseMode()
{
    switch (state_) {
    case CursorState::Edit:
    case CursorState::Insert:
        if (modified_) {
            post();
        } else {
            cancel();
        }
        break;
    case CursorState::SetKey:
        leaveKeyMode();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Sequential find

bool Cursor::scanFor(std::string_view fieldName, std::string_view text, bool exact)
{
    requireActive("v ní vyhledávat"_cz);
    const int f = fieldByName(fieldName).index();
    checkBrowseMode();
    sync();
    if (current_ == kNoRow) {
        return false;
    }
    const std::string wanted = exact ? std::string(text) : lhp::text::toUpper(text);
    const FieldDef& def = image_->fields()[static_cast<size_t>(f)];
    auto hit = [&](size_t p) {
        if (p != pos_) {
            placeAt(p);
            bof_ = eof_ = false;
            afterMove(false);
        }
        return true;
    };
    // A search of the whole unrestricted order from its first row is answered by the column's value index: the
    // same row as the scan would reach.
    constexpr size_t kIndexedFrom = 64;
    if (!rangeActive_ && !master_ && pos_ == 0 && viewBegin_ == 0 && viewEnd_ == order_->rows.size() &&
        viewEnd_ >= kIndexedFrom && TableImage::canIndexValues(def.type)) {
        const auto& first = image_->firstPositions(*order_, f, !exact);
        if (const auto it = first.find(wanted); it != first.end()) {
            return hit(it->second);
        }
    } else {
        for (size_t p = pos_; p < viewEnd_; ++p) {
            const std::string value = cellText(cellOf(*image_, order_->rows[p], f), def);
            if (exact ? value == wanted : lhp::text::toUpper(value) == wanted) {
                return hit(p);
            }
        }
    }
    const bool moved = pos_ != viewEnd_ - 1;
    placeAt(viewEnd_ - 1);
    if (moved) {
        bof_ = false;
    }
    eof_ = true;
    if (moved) {
        afterMove(false);
    }
    return false;
}

int Cursor::countMatches(std::string_view fieldName, std::string_view text)
{
    requireActive("v ní vyhledávat"_cz);
    const int f = fieldByName(fieldName).index();
    sync();
    const FieldDef& def = image_->fields()[static_cast<size_t>(f)];
    int count = 0;
    for (size_t p = viewBegin_; p < viewEnd_; ++p) {
        if (cellText(cellOf(*image_, order_->rows[p], f), def) == text) {
            ++count;
        }
    }
    return count;
}

} // namespace lhp::tables
