/*
 * Google Test cases for the geometry elements: signed areas and holes, lengths and positions along
 * polylines, hit tests, hole ownership across a model file round trip, and the per-part direction
 * bits of multi-part line features. Each test builds elements from literal points with polyOf and
 * frees them through Owned, destroy or the tree that took them. Results are read back through
 * getters and property strings. The direction tests check that the bit set stays in step with the
 * part list across insertions, five removal paths and geometry messages. The last tests pass
 * self-references and non-finite coordinates and need the calls only to complete.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <string>
#include <vector>

#include "model_file_support.h"
#include "framework/Geometry.h"
#include "framework/Messages.h"
#include "framework/ModelFile.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;

namespace {

// Expected angles are written as multiples of this, such as 2.5 * kPiE for a rightward segment and
// kPiE for an upward one, which is how the elements report them.
constexpr double kPiE = std::numbers::pi;

// Creates a new T and appends one new T2DCoordinate per point, in list order, through
// AddAndExtend. The caller owns the result and must free it or hand it to an element that takes
// it.
template <class T> T* polyOf(std::initializer_list<TRealPoint> points)
{
    auto* e = new T;
    for (const TRealPoint& p : points) {
        auto* c = new T2DCoordinate;
        c->SetX(p.X);
        c->SetY(p.Y);
        e->AddAndExtend(c);
    }
    return e;
}

// Scope guard that calls destroy on the held element when the test scope ends, including when an
// ASSERT leaves early. Instances are never copied here; a copy would destroy the same pointer
// twice.
template <class T> struct Owned {
    // Left public so tests can compare identity against it and pass the raw pointer on.
    T* p;
    explicit Owned(T* e) : p(e) {}
    ~Owned() { destroy(p); }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

// Reads vertices through CoordX and CoordY for indexes 0 to GetCoordsCount() - 1, so multi-part
// elements show the joined ring they report rather than their separate parts.
std::vector<TRealPoint> ringOf(const TPolyElement& e)
{
    std::vector<TRealPoint> out;
    for (int32_t i = 0; i < e.GetCoordsCount(); ++i) out.push_back({e.CoordX(i), e.CoordY(i)});
    return out;
}

// Exact comparison without tolerance, which works because the tests use small integer coordinates.
bool samePoints(const std::vector<TRealPoint>& a, const std::vector<TRealPoint>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y) return false;
    return true;
}

} // namespace

TEST(GeometryElements, SignedAreasWithHoles)
{
    Owned ccw(polyOf<TAreaElement>({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    Owned cw(polyOf<TAreaElement>({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    // The counterclockwise unit square in y-up terms gives -1 and the clockwise one gives +1, so
    // GetArea's sign is the opposite of the usual shoelace sign.
    EXPECT_DOUBLE_EQ(ccw->GetArea(), -1);
    EXPECT_DOUBLE_EQ(cw->GetArea(), 1);

    // Both hole windings must give the same net 16 - 1 = 15, so the hole is subtracted by size
    // whatever its direction. GetWholeArea and SavedArea keep the outer 16.
    for (const bool holeClockwise : {true, false}) {
        SCOPED_TRACE(holeClockwise);
        Owned area(polyOf<TAreaElement>({{0, 0}, {0, 4}, {4, 4}, {4, 0}}));
        auto* hole = holeClockwise ? polyOf<TAreaElement>({{1, 1}, {1, 2}, {2, 2}, {2, 1}})
                                   : polyOf<TAreaElement>({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
        area->AddHole(hole);
        EXPECT_TRUE(hole->IsHole);
        EXPECT_EQ(hole->GetHoleOwnerArea(), area.p);
        EXPECT_EQ(area->GetPropertyValue("Area"), "15");
        EXPECT_DOUBLE_EQ(area->GetWholeArea(), 16);
        EXPECT_DOUBLE_EQ(area->SavedArea, 16);
        EXPECT_TRUE(area->InsideArea(3, 3));
        // The point (1.5, 1.5) lies in the outer ring but inside the hole, so InsideArea rejects
        // it while FindHoleAt returns that hole.
        EXPECT_FALSE(area->InsideArea(1.5, 1.5));
        EXPECT_EQ(area->FindHoleAt(1.5, 1.5), hole);
    }
}

TEST(GeometryElements, AMissingVertexReportsOnceAndAnswersThePartialSum)
{
    test::RecorderNotifier notes;
    Owned area(polyOf<TAreaElement>({{0, 0}, {0, 4}, {4, 4}}));
    area->NextElement(new TRectEntity);  // not a coordinate
    area->NextElement(new T2DCoordinate);
    // (0,4)-(0,0) adds 0, (4,4)-(0,4) adds 16; the sum stops at the fourth element.
    EXPECT_DOUBLE_EQ(area->GetWholeArea(), 16);
    EXPECT_DOUBLE_EQ(area->SavedArea, 16);
    // The bad vertex is reported exactly once, even though GetWholeArea and SavedArea both read
    // the area.
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(notes.messages()[0], "GetCalculatedArea Error");
    // Every other routine reads the element as the origin.
    EXPECT_EQ(area->GetCoord(3), nullptr);
    EXPECT_EQ(area->GetCoord(-1), nullptr);
    EXPECT_EQ(area->GetCoord(5), nullptr);
    // Path: (0,0)-(0,4) is 4, (0,4)-(4,4) is 4, (4,4) to the entry read as origin is sqrt(32), and
    // the origin to the default coordinate at (0,0) adds 0.
    EXPECT_DOUBLE_EQ(area->GetLength(), 4 + 4 + std::sqrt(32.0));

    // A first vertex that is no coordinate makes the area 0, without a report.
    notes.clear();
    // Unlike the previous case, a bad first entry yields 0 with no message at all.
    Owned odd(new TAreaElement);
    odd->NextElement(new TRectEntity);
    EXPECT_EQ(odd->GetArea(), 0);
    EXPECT_TRUE(notes.messages().empty());
}

TEST(GeometryElements, LengthsAndLabels)
{
    Owned line(polyOf<TPolyLineElement>({{0, 0}, {3, 4}, {3, 0}}));
    Owned area(polyOf<TAreaElement>({{0, 0}, {3, 4}, {3, 0}}));
    // Segments (0,0)-(3,4) and (3,4)-(3,0) are 5 + 4 = 9. The area also reports 9 because the
    // closing side of 3 is left out. GetLastLength is the final segment, 4, and 0 for a single
    // vertex.
    EXPECT_DOUBLE_EQ(line->GetLength(), 9);
    EXPECT_DOUBLE_EQ(area->GetLength(), 9);  // no closing side
    EXPECT_DOUBLE_EQ(line->GetLastLength(), 4);
    Owned single(polyOf<TPolyLineElement>({{2, 2}}));
    EXPECT_EQ(single->GetLastLength(), 0);

    struct Case {
        std::initializer_list<TRealPoint> points;
        double distance, x, y, angle;
    };
    // Cases: 2.5 along a rightward line gives (2.5, 0) at 2.5 pi. Halfway up a vertical line gives
    // pi. Exactly the full length gives the end point with angle 0. A distance past the end, 11,
    // also stops at (10, 0) with angle 0. A zero-length first segment is skipped, so 1 along lands
    // on (1, 0) with the angle of the rightward segment.
    const Case cases[] = {{{{0, 0}, {10, 0}}, 2.5, 2.5, 0, 2.5 * kPiE},
                          {{{0, 0}, {0, 10}}, 5, 0, 5, kPiE},
                          {{{0, 0}, {10, 0}}, 10, 10, 0, 0},
                          {{{0, 0}, {10, 0}}, 11, 10, 0, 0},
                          {{{0, 0}, {0, 0}, {4, 0}}, 1, 1, 0, 2.5 * kPiE}};  // a zero-length segment is passed
    for (const Case& c : cases) {
        Owned e(polyOf<TPolyLineElement>(c.points));
        // Outputs start at -1 so a value the call never writes shows up as a failure.
        double x = -1, y = -1, angle = -1;
        e->PointAtLength(c.distance, x, y, angle);
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
        EXPECT_NEAR(angle, c.angle, 1e-12);
    }

    Owned label(polyOf<TPolyLineElement>({{0, 0}, {10, 0}}));
    label->SetPropertyValue("RecalculateLabelProps", "False");
    // The label reference point is the middle of the 10-long line, (5, 0), with the same rightward
    // angle that PointAtLength reports.
    EXPECT_DOUBLE_EQ(label->GetAbsRefX(), 5);
    EXPECT_DOUBLE_EQ(label->GetAbsRefY(), 0);
    EXPECT_DOUBLE_EQ(label->GetMinX(), 0);
    EXPECT_DOUBLE_EQ(label->GetMaxX(), 10);
    EXPECT_NEAR(label->Angle, 2.5 * kPiE, 1e-12);
}

TEST(GeometryElements, DoneFlagPointsAndTexts)
{
    TPointElement point;
    EXPECT_FALSE(point.GetIsDone());
    // The done flag is set through its property string. Setting it must not change the ID.
    point.SetPropertyValue("IsDone", "True");
    EXPECT_EQ(point.ID, 0);
    // A point has one position, so setting the minimum also moves the maximum.
    point.SetMinX(3);
    point.SetMinY(4);
    EXPECT_EQ(point.GetMaxX(), 3);
    EXPECT_EQ(point.GetMaxY(), 4);
    // (3.5, 4) is 0.5 from the point, under the tolerance of 1. (4, 4) is exactly 1 away and
    // misses.
    EXPECT_TRUE(point.HitTest(3.5, 4, 1));
    EXPECT_FALSE(point.HitTest(4, 4, 1));  // the distance must be below the tolerance
    EXPECT_FALSE(point.HitTestCoordinate(nullptr, 1));

    TTextElement text;
    // Extending the rectangle to (0,0) and (4,2) sets its bounds. The corner hit with tolerance 0
    // shows the edges count as inside. The miss at 4.1 with tolerance 100 shows a text hit ignores
    // the tolerance.
    text.GetRectangle()->ExtendToPoint(0, 0);
    text.GetRectangle()->ExtendToPoint(4, 2);
    EXPECT_TRUE(text.HitTest(4, 2, 0));
    EXPECT_FALSE(text.HitTest(4.1, 2, 100));
}

TEST(GeometryElements, HitTests)
{
    Owned line(polyOf<TPolyLineElement>({{0, 0}, {10, 0}}));
    // (11, 0) is exactly 1 past the end and still hits, while 11.5 misses. Distance is measured to
    // the end point as well, and a line hit, unlike a point hit, accepts a distance equal to the
    // tolerance.
    EXPECT_TRUE(line->HitTest(5, 0.5, 1));
    EXPECT_TRUE(line->HitTest(11, 0, 1));
    EXPECT_FALSE(line->HitTest(11.5, 0, 1));
    EXPECT_EQ(line->FindHit(5, 0.5, 1), line.p);
    // The first rectangle spans y from -1 to 1 and crosses the line at y = 0. The second, from y =
    // 1 to 2, does not.
    EXPECT_TRUE(line->Intersects(4, -1, 6, 1));
    EXPECT_FALSE(line->Intersects(4, 1, 6, 2));

    Owned area(polyOf<TAreaElement>({{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    EXPECT_FALSE(area->HitTest(0.5, 5, 1));  // inside, but the tolerance square leaves the rectangle
    EXPECT_TRUE(area->HitTest(5, 5, 1));

    auto* multi = new TMultiAreaElement;
    Owned owner(multi);
    // Two clockwise squares of 2x2 and 4x4 sum to 4 + 16. Only the second has a fixed area, and
    // the test expects the multi-area to report its 2.5 but a fixed area index of 0 and no shared
    // index.
    multi->AddAndExtend(polyOf<TAreaElement>({{0, 0}, {0, 2}, {2, 2}, {2, 0}}));
    auto* second = polyOf<TAreaElement>({{5, 5}, {5, 9}, {9, 9}, {9, 5}});
    second->FixedAreaIndex = 3;
    second->FixedArea = 2.5;
    multi->AddAndExtend(second);
    EXPECT_EQ(multi->FindHit(7, 7, 0.5), second);
    EXPECT_TRUE(multi->HitTest(7, 7, 0.5));
    // (3.5, 3.5) lies in the gap between the two squares, so neither part hits.
    EXPECT_FALSE(multi->HitTest(3.5, 3.5, 0.5));
    EXPECT_DOUBLE_EQ(multi->GetArea(), 4 + 16);
    EXPECT_DOUBLE_EQ(multi->GetFixedArea(), 2.5);
    EXPECT_EQ(multi->GetFixedAreaIndex(), 0);
    EXPECT_FALSE(multi->GetSameFAI());
}

TEST(GeometryElements, HolesAreOwnedOnceAndReplaced)
{
    auto* area = polyOf<TAreaElement>({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    area->AddHole(polyOf<TAreaElement>({{1, 1}, {1, 2}, {2, 2}, {2, 1}}));
    TRectEntity* holes = area->GetHoles();
    ASSERT_NE(holes, nullptr);
    EXPECT_EQ(area->Count(), 4);  // the holes are not among the vertices
    // The WeakRef empties when its target is freed, which lets the test observe each deletion
    // without touching freed memory.
    WeakRef<TRectEntity> first(holes);
    area->SetHoles(holes);  // the held one: kept
    EXPECT_EQ(first.get(), holes);

    auto* other = new THolesEntity;
    // Replacing the holes entity frees the old one and makes the area the owner of the new one.
    area->SetHoles(other);
    EXPECT_EQ(first.get(), nullptr);  // the old one is freed
    EXPECT_EQ(other->GetOwnerArea(), area);
    WeakRef<TRectEntity> second(other);
    destroy(area);
    EXPECT_EQ(second.get(), nullptr);  // gone with the area
}

TEST(GeometryElements, AreaWithAHoleThroughAModelFile)
{
    // The test classes must be registered before readModel can rebuild the written records.
    test::registerModelFileTestClasses();
    auto* root = new TOwnerEntity;
    auto* area = polyOf<TAreaElement>({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    area->AddHole(polyOf<TAreaElement>({{1, 1}, {1, 2}, {2, 2}, {2, 1}}));
    root->NextElement(area);

    // The holes are marked with ID -2 so that the writer puts them inline with the Holes property; before the
    // writer looked at -2, the stamp made them a forward reference that no record answered.
    test::RecordingEvents events;
    const std::string bytes = modelfile::writeModel(events, root, "a.nbx");
    // The keepAlive count is taken before reading so the test can show that reading leaves no
    // extra entries behind.
    const int32_t keptBefore = modelfile::keepAlive().Count();
    TElement* back = modelfile::readModel(events, bytes, "a.nbx");
    auto* backRoot = as<TEntity>(back);
    ASSERT_NE(backRoot, nullptr);
    auto* backArea = as<TAreaElement>(backRoot->GetElement(0));
    ASSERT_NE(backArea, nullptr);
    // The area reads back as 15, not 16, so the hole was restored along with the outer ring.
    EXPECT_DOUBLE_EQ(backArea->GetArea(), 15);
    EXPECT_EQ(modelfile::keepAlive().Count(), keptBefore);
    ASSERT_NE(backArea->GetHoles(), nullptr);
    WeakRef<TRectEntity> holes(backArea->GetHoles());
    EXPECT_EQ(as<THolesEntity>(holes.get())->GetOwnerArea(), backArea);
    // Freeing the read tree must also free its holes. The written tree is separate and is freed on
    // its own.
    test::freeTree(back);
    EXPECT_EQ(holes.get(), nullptr);
    test::freeTree(root);
}

TEST(LineFeatures, DirectionBitsAsHex)
{
    TMultiPolyLineElement feature;
    feature.AddPart(polyOf<TPolyLineElement>({{0, 0}, {1, 0}}), true);
    feature.AddPart(polyOf<TPolyLineElement>({{1, 0}, {2, 0}}), false);
    feature.AddPart(polyOf<TPolyLineElement>({{2, 0}, {3, 0}}), true);
    // Directions true, false, true set bits 0 and 2, giving 0b101 = 5, written as two hex digits.
    EXPECT_EQ(feature.GetPropertyValue("LinesOriginesHex"), "05");

    // Read-back rules the test expects: a trailing odd digit is dropped ("0F1" becomes "0F"), in
    // the pairs containing G the digits before the G give the byte's value, empty stays empty, and
    // lowercase reads back uppercase.
    const std::pair<const char*, const char*> texts[] = {{"0F1", "0F"}, {"1G", "01"}, {"G1", "00"}, {"", ""},
                                                         {"ff0a", "FF0A"}};
    for (const auto& [written, read] : texts) {
        feature.SetLinesOriginesHex(written);
        EXPECT_EQ(feature.GetLinesOriginesHex(), read) << written;
    }
    // Out-of-range indexes read as false, and setting index -1 leaves the bits unchanged.
    EXPECT_FALSE(feature.GetDirection(-1));
    EXPECT_FALSE(feature.GetDirection(100));
    feature.SetDirection(-1, true);
    EXPECT_EQ(feature.GetLinesOriginesHex(), "FF0A");
}

TEST(LineFeatures, RingsFromPolylines)
{
    Owned ring(new TPolyLineAreaElement);
    // The second part is added reversed, so it runs (10,10), (0,10), (0,0). Shared end points
    // join, leaving 4 ring vertices. Their y-up counterclockwise order gives -100.
    ring->AddPart(polyOf<TPolyLineElement>({{0, 0}, {10, 0}, {10, 10}}), true);
    ring->AddPart(polyOf<TPolyLineElement>({{0, 0}, {0, 10}, {10, 10}}), false);
    EXPECT_EQ(ring->GetCoordsCount(), 4);
    EXPECT_TRUE(samePoints(ringOf(*ring), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_DOUBLE_EQ(ring->GetArea(), -100);

    // ToPlainArea closes the ring by repeating the first point, giving 5 vertices.
    Owned plain(ring->ToPlainArea());
    EXPECT_TRUE(samePoints(ringOf(*plain), {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    EXPECT_EQ(plain->GetMaxX(), 10);
    EXPECT_TRUE(ring->InsideRing(5, 5));
    EXPECT_TRUE(ring->HitTest(5, 5, 1));
    EXPECT_FALSE(ring->InsideRing(15, 5));

    // An empty part covers no place, so later vertices are not read one place off.
    ring->InsertPart(1, new TPolyLineElement, true);
    EXPECT_EQ(ring->GetCoordsCount(), 4);
    EXPECT_TRUE(samePoints(ringOf(*ring), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));

    auto* hole = new TPolyLineAreaElement;
    hole->AddPart(polyOf<TPolyLineElement>({{2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}}), true);
    ring->AddHole(hole);
    ring->FixedArea = 7;
    // The conversion must carry over FixedArea and the hole list. (3,3) lies inside the hole, so
    // InsideArea rejects it.
    Owned converted(ring->ToAreaElement());
    EXPECT_EQ(converted->FixedArea, 7);
    ASSERT_NE(converted->GetHoles(), nullptr);
    EXPECT_EQ(converted->GetHoles()->Count(), 1);
    EXPECT_FALSE(ring->InsideArea(3, 3));
}

TEST(LineFeatures, DirectionsFollowInsertionsAndEveryRemoval)
{
    enum class Way { ElementToRemove, RemoveAt, FreeElement, FreeAt, Destroy };
    // Each path removes the middle part b. c's true bit must move down to index 1, leaving a false
    // and c true, which is "02".
    for (const Way way : {Way::ElementToRemove, Way::RemoveAt, Way::FreeElement, Way::FreeAt, Way::Destroy}) {
        SCOPED_TRACE(static_cast<int>(way));
        TMultiPolyLineElement feature;
        auto* a = polyOf<TPolyLineElement>({{0, 0}, {1, 0}});
        auto* b = polyOf<TPolyLineElement>({{1, 0}, {2, 0}});
        auto* c = polyOf<TPolyLineElement>({{2, 0}, {3, 0}});
        feature.AddPart(a, false);
        feature.AddPart(b, true);
        feature.AddPart(c, true);
        switch (way) {
        case Way::ElementToRemove: feature.ElementToRemove(b); destroy(b); break;
        case Way::RemoveAt: feature.RemoveAt(1); destroy(b); break;
        case Way::FreeElement: feature.FreeElement(b); break;
        case Way::FreeAt: feature.FreeAt(1); break;
        case Way::Destroy: destroy(b); break;
        }
        ASSERT_EQ(feature.Count(), 2);
        EXPECT_FALSE(feature.GetDirection(0));
        EXPECT_TRUE(feature.GetDirection(1));
        EXPECT_FALSE(feature.GetDirection(2));  // a part appended later does not inherit the vacated bit
        EXPECT_EQ(feature.GetLinesOriginesHex(), "02");
    }

    TMultiPolyLineElement feature;
    feature.AddPart(polyOf<TPolyLineElement>({{0, 0}, {1, 0}}), true);
    feature.AddPart(polyOf<TPolyLineElement>({{1, 0}, {2, 0}}), false);
    // Inserting a false part at 0 shifts the existing true, false to indexes 1 and 2, so only bit
    // 1 is set.
    feature.InsertPart(0, polyOf<TPolyLineElement>({{5, 5}, {6, 6}}), false);
    EXPECT_EQ(feature.GetLinesOriginesHex(), "02");
    // Index 7 is past the two existing parts, so the insert must throw.
    EXPECT_THROW(feature.InsertPart(7, polyOf<TPolyLineElement>({{5, 5}}), true), std::exception);
    // Freeing the last two parts leaves the inserted false part alone ("00"). FreeAll then clears
    // the bits to an empty string.
    feature.FreeAt(feature.LastIndex());
    feature.FreeAt(feature.LastIndex());
    EXPECT_EQ(feature.GetLinesOriginesHex(), "00");
    feature.FreeAll();
    EXPECT_EQ(feature.GetLinesOriginesHex(), "");
}

TEST(LineFeatures, GeometryMessagesInsertBesideTheSender)
{
    struct Case {
        bool senderForward;
        double senderAngle;
        int expectedIndex;
        bool expectedForward;
    };
    // The new part goes before a forward sender and after a backward one. Its direction matches
    // the sender's at angle 0 and is flipped at angles 1 and 2 in these cases.
    const Case cases[] = {{true, 0, 0, true}, {false, 0, 1, false}, {true, 1, 0, false}, {false, 2, 1, true}};
    for (const Case& c : cases) {
        TMultiPolyLineElement feature;
        auto* sender = polyOf<TPolyLineElement>({{0, 0}, {1, 0}});
        sender->Angle = c.senderAngle;
        feature.AddPart(sender, c.senderForward);
        auto* data = polyOf<TPolyLineElement>({{1, 0}, {2, 0}});
        TNebixMessage message(msg::Geometry, sender, &feature, data);
        // handled starts true, and the test expects ReceiveMessage to clear it.
        bool handled = true;
        feature.ReceiveMessage(message, handled);
        EXPECT_FALSE(handled);
        ASSERT_EQ(feature.Count(), 2);
        EXPECT_EQ(feature.IndexOf(data), c.expectedIndex);
        EXPECT_EQ(feature.GetDirection(c.expectedIndex), c.expectedForward);
    }

    // Wrong data, a foreign sender or another code change nothing.
    TPolyLineAreaElement area;
    auto* part = polyOf<TPolyLineElement>({{0, 0}, {1, 0}});
    area.AddPart(part, true);
    Owned foreign(polyOf<TPolyLineElement>({{0, 0}, {1, 0}}));
    Owned point(new TPointElement);
    Owned spare(polyOf<TPolyLineElement>({{0, 0}, {1, 0}}));
    // In turn: data that is not a polyline, a sender that is not one of the area's parts, and a
    // different message code. None of them may add a part.
    for (auto [sender, data, code] : std::initializer_list<std::tuple<TElement*, TElement*, int32_t>>{
             {part, point.p, msg::Geometry}, {foreign.p, spare.p, msg::Geometry}, {part, spare.p, msg::Geometry + 1}}) {
        TNebixMessage message(code, sender, &area, data);
        bool handled = false;
        area.ReceiveMessage(message, handled);
        EXPECT_EQ(area.Count(), 1);
    }

    // A plain polyline string accepts a point element as data even with a null sender.
    TPolyLineString list;
    auto* item = new TPointElement;
    TNebixMessage message(msg::Geometry, nullptr, &list, item);
    bool handled = false;
    list.ReceiveMessage(message, handled);
    EXPECT_EQ(list.Count(), 1);
}

TEST(LineFeatures, AFeatureListingItselfAnswers)
{
    auto* feature = new TMultiPolyLineElement;
    feature->AddPart(polyOf<TPolyLineElement>({{0, 0}, {3, 4}}), true);
    // The feature lists itself. Length, hit tests and coordinate reads must still finish and count
    // only the real 3-4-5 part.
    feature->NextElement(feature);
    EXPECT_DOUBLE_EQ(feature->GetLength(), 5);
    EXPECT_FALSE(feature->HitTest(100, 100, 1));
    EXPECT_EQ(feature->FindHit(100, 100, 1), nullptr);
    (void)feature->GetCoordsCount();
    for (int32_t i = 0; i < feature->GetCoordsCount() + 2; ++i) (void)feature->GetCoord(i);
    // The self-entry is taken out before destroy, leaving only the real part when the feature is
    // freed.
    feature->ElementToRemove(feature);
    destroy(feature);
}

TEST(GeometryElements, PartsCopiedAndHostileValues)
{
    Owned source(polyOf<TPolyLineElement>({{0, 0}, {1, 2}, {3, 4}}));
    Owned target(new TPolyLineElement);
    // AddPart copies vertices, reversed when false. Here the repeated (0,0) stays, unlike in the
    // ring joining above.
    target->AddPart(source.p, false);
    target->AddPart(source.p, true);
    EXPECT_TRUE(samePoints(ringOf(*target), {{3, 4}, {1, 2}, {0, 0}, {0, 0}, {1, 2}, {3, 4}}));
    EXPECT_EQ(source->Count(), 3);  // copies, the source keeps its vertices
    EXPECT_DOUBLE_EQ(target->GetMaxX(), 3);

    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Results are ignored; each call only has to return for NaN, infinities, huge values and
    // values just outside the 32-bit integer range.
    for (const double bad : {nan, inf, -inf, 1e308, -2147483648.0, 2147483648.0}) {
        Owned line(polyOf<TPolyLineElement>({{0, 0}, {bad, 1}, {2, bad}}));
        Owned area(polyOf<TAreaElement>({{0, 0}, {bad, 1}, {2, bad}, {1, 1}}));
        (void)line->GetLength();
        (void)line->HitTest(1, 1, 1);
        (void)line->Intersects(0, 0, 1, 1);
        double x = 0, y = 0, angle = 0;
        line->PointAtLength(1, x, y, angle);
        line->PlaceLabel();
        (void)area->GetArea();
        (void)area->HitTest(1, 1, 0.5);
        (void)area->InsideArea(bad, 1);
    }
    // A ring with a NaN vertex must report no point inside it, and a NaN line must report no hit.
    Owned nanArea(polyOf<TAreaElement>({{0, 0}, {0, 4}, {nan, 4}, {4, 0}}));
    EXPECT_FALSE(nanArea->InsideRing(1, 1));
    Owned nanLine(polyOf<TPolyLineElement>({{nan, nan}, {nan, 0}}));
    EXPECT_FALSE(nanLine->HitTest(0, 0, 1));
}
