// Volume equations, basal area and regeneration-felling percentage.
#include "codelists/vrattab.h"

#include "codelists/bonita.h"
#include "codelists/mat1.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lhp::vrattab {

using mat1::PowerN;

namespace {

// c[0]*x^5 + c[1]*x^4 + c[2]*x^3 + c[3]*x^2 + c[4]*x + c[5], the powers through PowerN.
double quintic(const std::array<double, 6>& c, double x)
{
    return c[0] * PowerN(x, 5) + c[1] * PowerN(x, 4) + c[2] * PowerN(x, 3) + c[3] * PowerN(x, 2) + c[4] * x + c[5];
}

// A stock polynomial capped at the height `cap`: evaluated at min(h, cap), plus slope * (h - cap) above it.
double cappedQuintic(const std::array<double, 6>& c, double h, double cap, double slope)
{
    const double g = quintic(c, std::min(h, cap));
    return h > cap ? g + slope * (h - cap) : g;
}

constexpr double kPiOakBeech = 3.1415926;
constexpr double kPiBasalArea = 3.14159;

// Fir and Douglas fir share their volume equations.
void firVolumes(double d1, double h, double& v, double& v1)
{
    v1 = 4.48581e-5 * PowerN(d1, 1.8401) * PowerN(h, 1.10613);
    v = v1 - 0.0299553985 * PowerN(d1, -1.30154794) * PowerN(h, 0.739959);
}

// Hornbeam (with d scaled by 4/3) and robinia share their volume equations.
void hornbeamVolumes(double d, double h, double& v, double& v1)
{
    v1 = (0.691360261 * std::exp(-39.274379004076738 * PowerN(d + 12, -0.62254676)) - 0.0002) * PowerN(h, 1.229);
    v = (1948936330 * std::exp(-34.444916539252052 * PowerN(d + 6, -0.09480205)) - 0.0025) * PowerN(h - 3, 1.0);
}

} // namespace

void TableVolumes(std::string_view code, double d, double h, double& V, double& V1, double& G, double& S)
{
    V = V1 = G = S = 0;
    if (!((d >= 6 && h >= 6) || (d >= 10 && h >= 4))) {
        return;
    }
    const std::uint8_t group = bonita::SpeciesGroupOfCode(code);
    const double d1 = d + 1;
    double v = 0;
    double v1 = 0;
    double g = 0;
    switch (group) {
    case 0: // spruce
        v1 = 4.01384e-5 * PowerN(d1, 1.821816) * PowerN(h, 1.132062);
        v = v1 - 0.00928540767 * PowerN(d1, -1.02037409) * PowerN(h, 0.896100664);
        g = cappedQuintic({-3.337858e-6, 0.0002611765, -0.007342272, 0.4725315, 11.43678, -9.9649}, h, 45, 38);
        break;
    case 1: // pine
        v1 = 3.034274e-5 * PowerN(d1, 2.0752378 - 0.0124923 * std::log10(d1)) * PowerN(h, 0.9610277);
        v = v1 - 0.071975247126 * PowerN(d1, -2.12448503) * PowerN(h, 1.37259082);
        g = cappedQuintic({-6.23041e-6, 0.0006255685, -0.02900866, 0.9274968, 5.29123, -3.323526}, h, 40, 23);
        break;
    case 2: // larch
        v1 = (5.219852e-5 * PowerN(d, 1.734207) + 0.000297247) * PowerN(h, 1.159614);
        v = v1 - 0.01667506 * PowerN(h, 1.083725) * PowerN(d1, -1.440381);
        g = quintic({-8.223272e-6, 0.000770277, -0.03002448, 0.8720092, 7.304262, -5.010821}, h);
        break;
    case 3: // fir
        firVolumes(d1, h, v, v1);
        g = quintic({-7.245857e-6, 0.001006349, -0.05159644, 1.436948, 6.483743, -4.664736}, h);
        break;
    case 4: { // oak
        const double d2 = PowerN(d, 2);
        const double d3 = PowerN(d, 3);
        const double h2 = PowerN(h, 2);
        const double f1 = 0.74623908 / d2 + 0.431461468 / d + 0.462072828 - 0.906163094 / d3 + 0.000995857017 * h
            - 6.72924823e-6 * d * h - 9.81844892e-7 * d2 * h + 7.7539933e-9 * d3 * h;
        v1 = h * d2 * kPiOakBeech * f1 / 40000;
        const double f2 = 5.98292446 / h + 0.446734203 - 2.08602528 / h2 - 14.9126481 / d + 0.0869829035 * h / d
            + 0.00105976318 * h2 / d;
        const double f3 = -26.8673666 / d2 + 16.7799101 * h / d2 - 0.221473958 * h2 / d2 + 223.051911 / d3
            - 53.892038 * h / d3 - 1.01188892 * h2 / d3;
        v = h * d2 * kPiOakBeech * (f2 + f3) / 40000;
        g = cappedQuintic({4.280925e-6, -0.0007935021, 0.04154725, -0.5505593, 14.23112, -13.42907}, h, 40, 23);
        break;
    }
    case 5: { // beech
        const double d2 = PowerN(d, 2);
        const double d3 = PowerN(d, 3);
        const double f1 = 0.676631311 - 0.0142524815 * d + 0.000291806808 * d2 - 2.11296852e-6 * d3
            - 0.00312671449 * h + 0.000266625592 * d * h - 5.91398197e-6 * d2 * h + 4.18813634e-8 * d3 * h;
        v1 = h * d2 * kPiOakBeech * f1 / 40000;
        const double f2 = 39.259493 / d2 + 0.564707688 - 2.32565273 / d - 233.762065 / d3 - 0.00141540405 * h
            - 1.82856747e-6 * d * h + 6.20653033e-7 * d2 * h - 4.76942633e-9 * d3 * h;
        v = h * d2 * kPiOakBeech * f2 / 40000;
        g = cappedQuintic({-1.764446e-5, 0.001914963, -0.07104336, 1.314453, 3.622401, 0.6558711}, h, 40, 32);
        break;
    }
    case 6: { // ash
        const double e = d + 0.8;
        const double f = d - 1;
        v1 = 3.09165768e-5 * PowerN(e, 2) * h + 2.3670006e-7 * PowerN(h, 2) * PowerN(e, 2)
            - 1.70369517e-7 * PowerN(e, 3) * h;
        if (v1 <= 0) {
            v1 = 1e-5;
        }
        v = 4.54715242e-5 * PowerN(f, 2) * (h - 2) - 0.0002 - 3.93837738e-8 * PowerN(h - 2, 2) * PowerN(f, 2)
            - 7.78230466e-8 * PowerN(f, 3) * (h - 2);
        g = quintic({-9.034502e-6, 0.0008566892, -0.03115062, 0.6900244, 4.16648, -4.790424}, h);
        break;
    }
    case 7: { // birch
        double db = d;
        double hb = h;
        if (std::nearbyint(hb) <= 4 && std::nearbyint(db) >= 12) {
            hb = 5;
            db = 10;
        }
        v1 = (64.34456 * std::exp(-20.41107 * PowerN(db + 8, -0.2318491)) - 0.00023) * PowerN(hb, 1.315372);
        // Below 4.5 m the factor (h - 4.5)^1.08471 has a negative base: the tree has no volume yet.
        v = hb < 4.5 ? 0
                     : (31152.38 * std::exp(-23.18602 * PowerN(db + 5.5, -0.1425706)) - 0.00115)
                * PowerN(hb - 4.5, 1.08471);
        g = quintic({-7.095541e-7, 0.0002476178, -0.01391729, 0.5784896, 3.660323, -1.603128}, hb);
        break;
    }
    case 8: // alder
        v1 = 2.9878649e-5 * PowerN(d1, 2.25569529 - 0.064301769 * std::log(d1))
            * PowerN(h, 0.063258505 * std::log(h) + 0.771934004);
        v = v1 < 0.011 ? 0 : 1.00849912 * PowerN(v1 - 0.011, 0.9928);
        g = quintic({3.148896e-5, -0.002171724, 0.03740009, 0.3607632, 1.149221, 0.1822508}, h);
        break;
    case 9: // poplar
        v1 = 2.3284e-5 * PowerN(d1, 1.8703 - 0.0068 * std::log(d1)) * PowerN(h, 0.0346 * std::log(h) + 1.1769);
        v = v1 < 0.01 ? 0 : 1.066333 * PowerN(v1 - 0.01, 1.027266);
        g = quintic({-7.142145e-6, 0.0003077536, 0.004553574, 0.2697607, 1.128143, 0.7945997}, h);
        break;
    case 10: // hornbeam
        hornbeamVolumes(d / 3 * 4, h, v, v1);
        g = quintic({-1.669336e-5, 0.001945142, -0.06856329, 1.239956, 1.17912, -1.810632}, h);
        break;
    case 11: // robinia
        hornbeamVolumes(d, h, v, v1);
        g = quintic({-9.559409e-6, 0.0005978408, -0.009466462, 0.3806145, 3.173368, 4.506102}, h);
        break;
    case 12: // Douglas fir
        firVolumes(d1, h, v, v1);
        g = quintic({-6.289606e-7, -5.065974e-5, 0.004575053, 0.1702549, 13.8955, 0.4598147}, h);
        break;
    default: // shrubs and species outside the table have no equations
        return;
    }
    double s = g * v / v1;
    if (group == 0 && s < 5) {
        s = 0;
    }
    if (!(std::isfinite(v) && std::isfinite(v1) && std::isfinite(g) && std::isfinite(s))) {
        return; // only absurd inputs (d or h far beyond any tree) leave the finite range: zeros
    }
    V = v < 0 ? 0 : v;
    V1 = v1;
    G = g;
    S = s < 0 ? 0 : s;
}

double TableBasalAreaHa(std::string_view code, double d, double h)
{
    double v = 0;
    double v1 = 0;
    double g = 0;
    double s = 0;
    TableVolumes(code, d, h, v, v1, g, s);
    if (v <= 0.0001) {
        return 0;
    }
    return g / v1 * kPiBasalArea * PowerN(d, 2) / 40000;
}

int RegenFellingPercent(int age, int rotation, int regenerationPeriod)
{
    const double m = std::nearbyint(regenerationPeriod / 10.0);
    if (!(m >= 1 && m <= 6)) {
        return 0;
    }
    const int64_t r = std::clamp<int64_t>((int64_t {age} - rotation + 49) / 10, 0, 7);
    return codelists::kRegenFelling[static_cast<std::size_t>(r)][static_cast<std::size_t>(m) - 1];
}

} // namespace lhp::vrattab
