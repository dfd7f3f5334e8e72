/*
 * Covers TRectangle and TRectEntity: the empty box kept as inverted 1e30 corners, growth by points
 * and rectangles, the reference point whose relative fractions re-anchor or move the box when X,
 * Y, widths or alignment are written, border-inclusive containment, copying and streaming, plus
 * coordinates, texts and drawn rectangles. entityOver builds an entity through its rectangle's
 * corner setters, boxOf reads the four corners and expectBox compares them. Property writes in the
 * table test go through setProp, the name-based path. Stream tests read each payload after
 * consuming the class name, and one test writes and reads a whole model file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "model_file_support.h"
#include "framework/E_Class.h"
#include "framework/Rectangles.h"
#include "framework/filer.h"

using namespace lhp;

namespace {

std::unique_ptr<TRectEntity> entityOver(double minX, double minY, double maxX, double maxY)
{
    auto e = std::make_unique<TRectEntity>();
    TRectangle* r = e->GetRectangle();
    r->SetMinX(minX);
    r->SetMinY(minY);
    r->SetMaxX(maxX);
    r->SetMaxY(maxY);
    return e;
}

struct Box {
    double minX, minY, maxX, maxY;
};
Box boxOf(const TRectEntity& e) { return {e.GetMinX(), e.GetMinY(), e.GetMaxX(), e.GetMaxY()}; }
void expectBox(const TRectEntity& e, Box b)
{
    EXPECT_DOUBLE_EQ(e.GetMinX(), b.minX);
    EXPECT_DOUBLE_EQ(e.GetMinY(), b.minY);
    EXPECT_DOUBLE_EQ(e.GetMaxX(), b.maxX);
    EXPECT_DOUBLE_EQ(e.GetMaxY(), b.maxY);
}

// Writes a property through the name-based access, as scripts and model files do.
void setProp(TElement& e, std::string_view name, std::string_view value) { e.SetPropertyValue(name, value); }

} // namespace

TEST(RectEntity, NewEntityIsEmptyAndAnchoredLeftBottom)
{
    TRectEntity e;
    // Empty means min 1e30 and max -1e30, so width and height are -2e30 and the box is not valid.
    expectBox(e, {1e30, 1e30, -1e30, -1e30});
    EXPECT_FALSE(e.GetIsValid());
    EXPECT_DOUBLE_EQ(e.GetWidth(), -2e30);
    EXPECT_DOUBLE_EQ(e.GetHeight(), -2e30);
    EXPECT_EQ(e.GetRelRefX(), 0);
    EXPECT_EQ(e.GetRelRefY(), 0);
    EXPECT_EQ(e.GetRefPosition(), 1);
    EXPECT_EQ(e.GetHorizAllign(), "LEFT");
    EXPECT_EQ(e.GetVertAllign(), "DOWN");
    EXPECT_EQ(e.Index, 0);
}

TEST(Rectangle, ValidityAndExtension)
{
    TRectangle r;
    EXPECT_FALSE(r.IsValid());
    EXPECT_DOUBLE_EQ(r.GetWidth(), -2e30);
    // The first point makes minimum and maximum equal.
    r.ExtendToPoint(3, 4);
    EXPECT_TRUE(r.IsValid());
    EXPECT_EQ(r.GetMinX(), 3);
    EXPECT_EQ(r.GetMaxX(), 3);
    EXPECT_EQ(r.GetMinY(), 4);
    EXPECT_EQ(r.GetMaxY(), 4);

    // A point rectangle is valid; its entity answers a tiny width, not 0.
    auto point = entityOver(5, 5, 5, 7);
    EXPECT_TRUE(point->GetIsValid());
    EXPECT_DOUBLE_EQ(point->GetWidth(), 0.00001);

    // 1e30 in any corner means empty, even when the corners are ordered.
    auto huge = entityOver(-1e30, 0, 10, 10);
    EXPECT_FALSE(huge->GetIsValid());

    // A NaN coordinate lands in the maximum, never the minimum.
    TRectangle n;
    n.ExtendToPoint(1, 1);
    n.ExtendToPoint(std::nan(""), 2);
    EXPECT_EQ(n.GetMinX(), 1);
    EXPECT_TRUE(std::isnan(n.GetMaxX()));
    EXPECT_FALSE(n.IsValid());

    // Extending by an empty rectangle changes nothing.
    TRectangle empty;
    TRectangle box;
    box.ExtendToPoint(0, 0);
    // Only the point box's own corners remain after extending by an empty rectangle.
    box.ExtendToRectangle(empty);
    EXPECT_EQ(box.GetMinX(), 0);
    EXPECT_EQ(box.GetMaxX(), 0);
}

TEST(RectEntity, WritingXOnAnEmptyEntityMakesAStripThenMovesIt)
{
    TRectEntity e;
    // On an empty entity X writes both MinX and MaxX, so the second write moves the zero-width
    // strip.
    e.SetX(7);
    EXPECT_EQ(e.GetMinX(), 7);
    EXPECT_EQ(e.GetMaxX(), 7);
    e.SetX(9);
    EXPECT_EQ(e.GetMinX(), 9);
    EXPECT_EQ(e.GetMaxX(), 9);

    auto valid = entityOver(0, 0, 10, 20);
    valid->SetRelRefX(0.5);  // X is 5 after the move: (-5, 0)-(5, 20)
    valid->SetX(100);
    // With RelRefX 0.5 on width 10, X = 100 puts the box at 100 - 5 = 95 to 105.
    expectBox(*valid, {95, 0, 105, 20});
    EXPECT_DOUBLE_EQ(valid->GetX(), 100);
}

// Each row starts from (0, 0)-(10, 20) anchored left bottom and writes one property by name.
TEST(RectEntity, ReanchoringTable)
{
    struct Row {
        const char* name;
        const char* value;
        Box box;
        double relX, relY, x, y;
        int refPosition;
        const char* horiz;
        const char* vert;
    };
    const Row rows[] = {
        {"RefPosition", "9", {-10, -20, 0, 0}, 1, 1, 0, 0, 9, "RIGHT", "TOP"},
        {"RefPosition", "5", {-5, -10, 5, 10}, 0.5, 0.5, 0, 0, 5, "CENTER", "CENTER"},
        {"RefPosition", "0", {0, 0, 10, 20}, 0, 0, 0, 0, 1, "LEFT", "DOWN"},
        {"RefPosition", "10", {0, 0, 10, 20}, 0, 0, 0, 0, 1, "LEFT", "DOWN"},
        {"AbsRefX", "5", {0, 0, 10, 20}, 0.5, 0, 5, 0, 4, "CENTER", "DOWN"},
        {"RelRefX", "0.25", {-2.5, 0, 7.5, 20}, 0.25, 0, 0, 0, 0, "OTHER", "DOWN"},
        {"RelRefY", "1", {0, -20, 10, 0}, 0, 1, 0, 0, 3, "LEFT", "TOP"},
        {"HorizAllign", "center", {-5, 0, 5, 20}, 0.5, 0, 0, 0, 4, "CENTER", "DOWN"},
        {"HorizAllign", "MIDDLE", {0, 0, 10, 20}, 0, 0, 0, 0, 1, "LEFT", "DOWN"},
        {"HorizAllign", "OTHER", {0, 0, 10, 20}, 0, 0, 0, 0, 1, "LEFT", "DOWN"},
        {"VertAllign", "top", {0, -20, 10, 0}, 0, 1, 0, 0, 3, "LEFT", "TOP"},
        {"DeltaRefX", "2.5", {-2.5, 0, 7.5, 20}, 0.25, 0, 0, 0, 0, "OTHER", "DOWN"},
        {"DeltaRefY", "0", {0, 0, 10, 20}, 0, 0, 0, 0, 1, "LEFT", "DOWN"},
        {"DeltaX", "3", {3, 0, 13, 20}, 0, 0, 3, 0, 1, "LEFT", "DOWN"},
        {"DeltaY", "-1", {0, -1, 10, 19}, 0, 0, 0, -1, 1, "LEFT", "DOWN"},
        {"Width", "4", {0, 0, 4, 20}, 0, 0, 0, 0, 1, "LEFT", "DOWN"},
        {"Y", "7", {0, 7, 10, 27}, 0, 0, 0, 7, 1, "LEFT", "DOWN"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " := " + row.value);
        auto e = entityOver(0, 0, 10, 20);
        setProp(*e, row.name, row.value);
        expectBox(*e, row.box);
        EXPECT_DOUBLE_EQ(e->GetRelRefX(), row.relX);
        EXPECT_DOUBLE_EQ(e->GetRelRefY(), row.relY);
        EXPECT_DOUBLE_EQ(e->GetX(), row.x);
        EXPECT_DOUBLE_EQ(e->GetY(), row.y);
        EXPECT_EQ(e->GetRefPosition(), row.refPosition);
        EXPECT_EQ(e->GetPropertyValue("HorizAllign"), row.horiz);
        EXPECT_EQ(e->GetPropertyValue("VertAllign"), row.vert);
    }
}

TEST(RectEntity, WidthKeepsTheAbsoluteReferencePoint)
{
    auto e = entityOver(0, 0, 10, 20);
    // Setting the fraction directly to 1 leaves the box where it was, so X reads 10.
    e->GetRefPoint()->SetX(1);  // anchored right without moving
    ASSERT_DOUBLE_EQ(e->GetX(), 10);
    e->SetWidth(4);
    EXPECT_EQ(e->GetMaxX(), 4);
    EXPECT_DOUBLE_EQ(e->GetX(), 10);
    // The box becomes 0..4 while X stays 10, so RelRefX is 10 / 4 = 2.5.
    EXPECT_DOUBLE_EQ(e->GetRelRefX(), 2.5);
}

TEST(RectEntity, ContainmentCountsSharedBorders)
{
    auto e = entityOver(0, 0, 10, 10);
    // Touching only at the corner (10, 10) still counts as intersecting.
    EXPECT_TRUE(e->Intersects(10, 10, 20, 20));
    EXPECT_FALSE(e->Intersects(10.5, 10, 20, 20));
    EXPECT_TRUE(e->ContainsPoint(10, 0));
    EXPECT_FALSE(e->ContainsPoint(10, -0.1));
    EXPECT_TRUE(e->IsInside(0, 0, 10, 10));
    EXPECT_FALSE(e->IsInside(0, 0.1, 10, 10));
    EXPECT_TRUE(e->Encloses(0, 0, 10, 10));
    EXPECT_FALSE(e->Encloses(-1, 0, 10, 10));
    T2DCoordinate c;
    c.SetX(10);
    c.SetY(10);
    EXPECT_TRUE(e->HitTestCoordinate(&c, 0));
    // A null coordinate never hits.
    EXPECT_FALSE(e->HitTestCoordinate(nullptr, 100));
    EXPECT_FALSE(e->HitTest(10.5, 10, 1000));  // the tolerance is not used here
}

TEST(Coordinate, BareAnd2DCoordinatesHaveNoZ)
{
    registerFrameworkClasses();
    // A bare coordinate cannot be made by class name; the class exists for its descendants.
    EXPECT_EQ(E_Class::GlobalRegistry().FindClass("TCoordinate"), nullptr);
    TCoordinate bare;
    bare.SetX(5);
    // A bare coordinate ignores the write and answers -1 on every axis.
    EXPECT_EQ(bare.GetX(), -1);
    EXPECT_EQ(bare.GetY(), -1);
    EXPECT_EQ(bare.GetZ(), -1);

    T2DCoordinate c;
    // A 2-D coordinate ignores Z; only T3DCoordinate stores it.
    c.SetZ(3);
    EXPECT_EQ(c.GetZ(), -1);
    T3DCoordinate d;
    d.SetZ(3);
    EXPECT_EQ(d.GetZ(), 3);
    d.CS = 7;
    std::unique_ptr<TCoordinate> clone(d.Clone());
    EXPECT_EQ(clone->GetZ(), 3);
    EXPECT_EQ(clone->CS, 7);
    std::unique_ptr<TElement> dup(d.Duplicate());
    EXPECT_EQ(static_cast<TCoordinate*>(dup.get())->GetZ(), 3);
    EXPECT_EQ(static_cast<TCoordinate*>(dup.get())->CS, 0);  // the tag is not duplicated
}

TEST(RectEntity, UpdateByElementAndBounds)
{
    auto e = entityOver(0, 0, 1, 1);
    TRectEntity empty;
    // Updating by an empty entity, or by null, leaves the box; another entity extends it to the
    // union.
    e->SetUpdateByElement(&empty);
    expectBox(*e, {0, 0, 1, 1});
    e->SetUpdateByElement(nullptr);
    auto other = entityOver(-2, 0, 0, 5);
    e->SetUpdateByElement(other.get());
    expectBox(*e, {-2, 0, 1, 5});
    auto* p = new T2DCoordinate();
    p->SetX(4);
    p->SetY(-3);
    // AddAndExtend adds the point as an element and grows the box to take it in.
    e->AddAndExtend(p);
    expectBox(*e, {-2, -3, 4, 5});
    EXPECT_EQ(e->Count(), 1);

    // false empties the box; true rebuilds it from the elements alone, here the single point (4,
    // -3).
    e->SetUpdateNoReset(false);
    EXPECT_FALSE(e->GetIsValid());
    e->SetUpdateNoReset(true);
    expectBox(*e, {4, -3, 4, -3});
}

TEST(RectEntity, DuplicateAndAssignCopyWhatTheyShould)
{
    auto e = entityOver(0, 0, 10, 20);
    e->Index = 4;
    e->SetRelRef(0.5, 0.5);
    std::unique_ptr<TElement> dup(e->Duplicate());
    auto* d = as<TRectEntity>(dup.get());
    ASSERT_NE(d, nullptr);
    expectBox(*d, boxOf(*e));
    // Duplicate copies the box but starts Index and the reference fractions at their defaults.
    EXPECT_EQ(d->Index, 0);
    EXPECT_EQ(d->GetRelRefX(), 0);
    EXPECT_EQ(d->GetRelRefY(), 0);

    TRectEntity target;
    target.Assign(e.get());
    EXPECT_EQ(target.Index, 4);
    expectBox(target, boxOf(*e));
    EXPECT_EQ(target.GetRelRefX(), 0);
    target.GetRectangle()->MoveBy(1, 1);  // a clone, not the source's rectangle
    // SetRelRef(0.5, 0.5) earlier moved the source to -5..5, and moving the target's rectangle
    // leaves that unchanged.
    EXPECT_EQ(e->GetMinX(), -5);
    TStringEntity stranger;
    // Assigning from an unrelated class leaves Index as it was.
    target.Assign(&stranger);
    EXPECT_EQ(target.Index, 4);

    TText text;
    text.GetRectangle()->ExtendToPoint(0, 0);
    text.GetRectangle()->ExtendToPoint(10, 4);
    text.TextValue = "Popis";
    text.FontStyle.include(TFontStyle::fsBold);
    std::unique_ptr<TElement> textDup(text.Duplicate());
    auto* t = as<TText>(textDup.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TextValue, "Popis");
    EXPECT_TRUE(t->FontStyle.has(TFontStyle::fsBold));
    EXPECT_DOUBLE_EQ(t->GetHeight(), 4);
}

TEST(RectEntity, TextUpdateBoundsRederivesTheRelativeHeight)
{
    TText empty;
    // SetAbsRefY on an empty box, whose height is negative, leaves the fraction meaningless;
    // UpdateBounds resets it to 0.
    empty.SetAbsRefY(5);  // any fraction; an empty rectangle has H < 0
    empty.GetRefPoint()->SetY(0.3);
    empty.UpdateBounds();
    EXPECT_EQ(empty.GetRelRefY(), 0);
    EXPECT_FALSE(empty.GetIsValid());
}

TEST(RectangleStream, CoordinatePayloadsAreExactBytes)
{
    T2DCoordinate c;
    c.SetX(1.5);
    c.SetY(-2);
    filer::Writer w;
    c.WriteData(w);
    filer::Writer inherited;
    inherited.writeString("T2DCoordinate");
    inherited.writeInteger(c.ID);
    inherited.writeInteger(0);  // CS
    // The coordinate adds a fixed 16-byte raw block after the inherited header of class name, ID
    // and CS.
    const std::string tail("\x00\x00\x00\x00\x00\x00\xF8\x3F\x00\x00\x00\x00\x00\x00\x00\xC0", 16);
    EXPECT_EQ(w.bytes(), inherited.bytes() + tail);

    // Read back after the class name the table reader has consumed.
    TOwnerEntity table;
    filer::Reader r(w.bytes());
    r.readString();
    T2DCoordinate back;
    back.ReadData(r, table);
    EXPECT_EQ(back.GetX(), 1.5);
    EXPECT_EQ(back.GetY(), -2);
    EXPECT_TRUE(r.atEnd());

    // A truncated raw block fails as a short stream.
    const std::string cut = w.bytes().substr(0, w.bytes().size() - 3);
    filer::Reader rc(cut);
    rc.readString();
    T2DCoordinate partial;
    EXPECT_THROW(partial.ReadData(rc, table), EReadError);

    // CS beyond a byte is a range error.
    filer::Writer bad;
    bad.writeString("T2DCoordinate");
    bad.writeInteger(-1);
    // 256 does not fit the byte CS is read into.
    bad.writeInteger(256);
    bad.writeRaw(tail);
    filer::Reader rb(bad.bytes());
    rb.readString();
    T2DCoordinate out;
    EXPECT_THROW(out.ReadData(rb, table), ERangeError);
}

TEST(RectangleStream, EntityAndTextRoundTrip)
{
    TText text;
    text.SetName("Popisek");
    text.GetRectangle()->ExtendToPoint(-1, 2);
    text.GetRectangle()->ExtendToPoint(3, 6);
    text.TextValue = "\x9Elu\x9D";  // zlut with carons
    text.Orientation = 0.5;
    filer::Writer w;
    text.WriteData(w);
    TOwnerEntity table;
    filer::Reader r(w.bytes());
    r.readString();
    TText back;
    back.ReadData(r, table);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(back.GetName(), "Popisek");
    expectBox(back, {-1, 2, 3, 6});
    EXPECT_EQ(back.TextValue, text.TextValue);
    EXPECT_EQ(back.Orientation, 0.5);
}

// Model files: coordinates start at +-1e30 and the writer leaves out zeros. Without the zero mark the first entity
// came back with MinX 1e30 (and an absurd RelRefX) and the second lost its anchoring at AbsRefX 0.
TEST(RectangleModelFile, EntitiesTouchingZeroComeBack)
{
    lhp::test::registerModelFileTestClasses();
    auto* root = new TOwnerEntity();
    root->SetName("root");
    auto* a = new TRectEntity();
    a->GetRectangle()->ExtendToPoint(0, 0);
    a->GetRectangle()->ExtendToPoint(10, 20);
    // AbsRefX 2.5 on width 10 gives RelRefX 0.25; b's AbsRefX 0 on -5..5 gives 0.5, both checked
    // after reading.
    a->SetAbsRefX(2.5);
    a->Index = 3;
    auto* b = new TRectEntity();
    b->GetRectangle()->ExtendToPoint(-5, 3);
    b->GetRectangle()->ExtendToPoint(5, 9);
    b->SetAbsRefX(0);
    auto* t = new TText();
    t->GetRectangle()->ExtendToPoint(0, 0);
    t->GetRectangle()->ExtendToPoint(4, 2);
    t->TextValue = "Bod";
    root->NextElement(a);
    root->NextElement(b);
    root->NextElement(t);

    lhp::test::RecordingEvents events;
    const std::string bytes = modelfile::writeModel(events, root, "r.nbx");
    TElement* back = modelfile::readModel(events, bytes, "r.nbx");
    auto* backRoot = as<TEntity>(back);
    ASSERT_NE(backRoot, nullptr);
    ASSERT_EQ(backRoot->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* original = as<TRectEntity>(root->GetElement(i));
        auto* copy = as<TRectEntity>(backRoot->GetElement(i));
        ASSERT_NE(copy, nullptr);
        expectBox(*copy, boxOf(*original));
        EXPECT_DOUBLE_EQ(copy->GetRelRefX(), original->GetRelRefX());
        EXPECT_DOUBLE_EQ(copy->GetRelRefY(), original->GetRelRefY());
        EXPECT_EQ(copy->Index, original->Index);
    }
    EXPECT_DOUBLE_EQ(as<TRectEntity>(backRoot->GetElement(0))->GetRelRefX(), 0.25);
    EXPECT_DOUBLE_EQ(as<TRectEntity>(backRoot->GetElement(1))->GetRelRefX(), 0.5);
    EXPECT_EQ(as<TText>(backRoot->GetElement(2))->TextValue, "Bod");
    // Both the written tree and the one read back are freed here.
    lhp::test::freeTree(back);
    lhp::test::freeTree(root);
}

TEST(RectEntity, ExtremeCoordinatesGiveDefinedAnswers)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Non-finite and huge values must pass through every setter and getter without throwing.
    for (double v : {std::nan(""), 1e308, -1e308, inf}) {
        SCOPED_TRACE(v);
        auto e = entityOver(0, 0, 10, 10);
        e->SetX(v);
        e->SetAbsRefY(v);
        e->SetWidth(v);
        e->SetRelRef(v, v);
        e->SetDeltaRefX(v);
        (void)e->GetRefPosition();
        (void)e->GetHorizAllign();
        (void)e->GetIsValid();
    }
    TSelectedElement s;
    EXPECT_EQ(s.GetSelectName(), "");
    auto* named = new TStringEntity();
    named->SetName("Cil");
    s.Element = named;
    EXPECT_EQ(s.GetPropertyValue("SelectName"), "Cil");
    destroy(named);
    // Once its element is destroyed, the selection answers an empty name again.
    EXPECT_EQ(s.GetSelectName(), "");
}

// Every class's own payload comes back through its stream: the element table reader has consumed the class name.
TEST(RectangleStream, PayloadsRoundTripPerClass)
{
    // Writes the source's payload, skips the class name, reads it into the target and requires the
    // whole stream used.
    auto roundTrip = [](TElement& source, TElement& target) {
        filer::Writer w;
        source.WriteData(w);
        TOwnerEntity table;
        filer::Reader r(w.bytes());
        r.readString();
        target.ReadData(r, table);
        EXPECT_TRUE(r.atEnd());
    };
    T3DCoordinate c;
    c.SetX(-1);
    c.SetY(2);
    c.SetZ(3.25);
    // 255, the largest value a byte holds, round-trips.
    c.CS = 255;
    T3DCoordinate cBack;
    roundTrip(c, cBack);
    EXPECT_EQ(cBack.GetX(), -1);
    EXPECT_EQ(cBack.GetZ(), 3.25);
    EXPECT_EQ(cBack.CS, 255);

    TRectangle r;
    r.ExtendToPoint(0, -4);
    r.ExtendToPoint(8, 0);
    TRectangle rBack;
    roundTrip(r, rBack);
    EXPECT_EQ(rBack.GetMinY(), -4);
    EXPECT_EQ(rBack.GetMaxX(), 8);
    EXPECT_EQ(rBack.GetMaxY(), 0);
    std::unique_ptr<TElement> rDup(r.Duplicate());
    EXPECT_EQ(static_cast<TRectangle*>(rDup.get())->GetMaxX(), 8);

    TDrawRectangle d;
    d.GetRectangle()->ExtendToPoint(1, 1);
    d.PenWidth = 2;
    d.PenStyle = TPenStyle::psDot;
    d.BrushColor = 0xFF00;
    d.BrushStyle = TBrushStyle::bsCross;
    d.Index = 5;
    TDrawRectangle dBack;
    roundTrip(d, dBack);
    expectBox(dBack, {1, 1, 1, 1});
    EXPECT_EQ(dBack.PenWidth, 0);  // pens travel only as published properties
    // Index is not in the payload either; Duplicate, by contrast, copies pen and brush.
    EXPECT_EQ(dBack.Index, 0);
    std::unique_ptr<TElement> dDup(d.Duplicate());
    auto* dd = as<TDrawRectangle>(dDup.get());
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->PenStyle, TPenStyle::psDot);
    EXPECT_EQ(dd->BrushColor, 0xFF00);
    EXPECT_EQ(dd->BrushStyle, TBrushStyle::bsCross);
    EXPECT_EQ(dd->PenWidth, 2);
    EXPECT_EQ(d.GetPropertyValue("PenStyle"), "psDot");
}
