#pragma once

#include "framework/Rectangles.h"

namespace lhp::test {

// An area publishing its hole borders as "HOLES", as the geometry's area elements publish theirs: the devices draw
// such an area with its holes left open.
class THoleTestArea : public TRectEntity {
    NBX_CLASS(THoleTestArea, TRectEntity, "HoleTestArea")
public:
    ~THoleTestArea() override;
    TRectEntity* GetHoles() const { return holes_; }
    // The hole list, made on first use.
    TRectEntity* holes();

private:
    TRectEntity* holes_ = nullptr;
};

} // namespace lhp::test
