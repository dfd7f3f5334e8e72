// Property access by name: the framework's reflection against a direct member read and against Qt's
// property system on a class with 300 integer properties. The member lists were generated once.
#include <benchmark/benchmark.h>

#include <QObject>
#include <QVariant>

#include <array>
#include <charconv>
#include <string>

#include "framework/Elements.h"
#include "framework/U_props.h"
#include "framework/reflect_builder.h"

namespace {

class TWide : public lhp::TOwnerEntity {
    NBX_CLASS(TWide, lhp::TOwnerEntity, "Bench")
public:
    int32_t PlochaEtaze000 = 0;
    int32_t ZasobaDreviny001 = 7;
    int32_t VekPorostu002 = 14;
    int32_t BonitaEtaze003 = 21;
    int32_t ZakmeneniDreviny004 = 28;
    int32_t ObvodPorostu005 = 35;
    int32_t VyskaEtaze006 = 42;
    int32_t TloustkaDreviny007 = 49;
    int32_t KategoriePorostu008 = 56;
    int32_t SouborEtaze009 = 63;
    int32_t ZastoupeniDreviny010 = 70;
    int32_t PrirustPorostu011 = 77;
    int32_t TezbaEtaze012 = 84;
    int32_t VychovaDreviny013 = 91;
    int32_t ZalesneniPorostu014 = 98;
    int32_t PasmoEtaze015 = 105;
    int32_t PlochaDreviny016 = 112;
    int32_t ZasobaPorostu017 = 119;
    int32_t VekEtaze018 = 126;
    int32_t BonitaDreviny019 = 133;
    int32_t ZakmeneniPorostu020 = 140;
    int32_t ObvodEtaze021 = 147;
    int32_t VyskaDreviny022 = 154;
    int32_t TloustkaPorostu023 = 161;
    int32_t KategorieEtaze024 = 168;
    int32_t SouborDreviny025 = 175;
    int32_t ZastoupeniPorostu026 = 182;
    int32_t PrirustEtaze027 = 189;
    int32_t TezbaDreviny028 = 196;
    int32_t VychovaPorostu029 = 203;
    int32_t ZalesneniEtaze030 = 210;
    int32_t PasmoDreviny031 = 217;
    int32_t PlochaPorostu032 = 224;
    int32_t ZasobaEtaze033 = 231;
    int32_t VekDreviny034 = 238;
    int32_t BonitaPorostu035 = 245;
    int32_t ZakmeneniEtaze036 = 252;
    int32_t ObvodDreviny037 = 259;
    int32_t VyskaPorostu038 = 266;
    int32_t TloustkaEtaze039 = 273;
    int32_t KategorieDreviny040 = 280;
    int32_t SouborPorostu041 = 287;
    int32_t ZastoupeniEtaze042 = 294;
    int32_t PrirustDreviny043 = 301;
    int32_t TezbaPorostu044 = 308;
    int32_t VychovaEtaze045 = 315;
    int32_t ZalesneniDreviny046 = 322;
    int32_t PasmoPorostu047 = 329;
    int32_t PlochaEtaze048 = 336;
    int32_t ZasobaDreviny049 = 343;
    int32_t VekPorostu050 = 350;
    int32_t BonitaEtaze051 = 357;
    int32_t ZakmeneniDreviny052 = 364;
    int32_t ObvodPorostu053 = 371;
    int32_t VyskaEtaze054 = 378;
    int32_t TloustkaDreviny055 = 385;
    int32_t KategoriePorostu056 = 392;
    int32_t SouborEtaze057 = 399;
    int32_t ZastoupeniDreviny058 = 406;
    int32_t PrirustPorostu059 = 413;
    int32_t TezbaEtaze060 = 420;
    int32_t VychovaDreviny061 = 427;
    int32_t ZalesneniPorostu062 = 434;
    int32_t PasmoEtaze063 = 441;
    int32_t PlochaDreviny064 = 448;
    int32_t ZasobaPorostu065 = 455;
    int32_t VekEtaze066 = 462;
    int32_t BonitaDreviny067 = 469;
    int32_t ZakmeneniPorostu068 = 476;
    int32_t ObvodEtaze069 = 483;
    int32_t VyskaDreviny070 = 490;
    int32_t TloustkaPorostu071 = 497;
    int32_t KategorieEtaze072 = 504;
    int32_t SouborDreviny073 = 511;
    int32_t ZastoupeniPorostu074 = 518;
    int32_t PrirustEtaze075 = 525;
    int32_t TezbaDreviny076 = 532;
    int32_t VychovaPorostu077 = 539;
    int32_t ZalesneniEtaze078 = 546;
    int32_t PasmoDreviny079 = 553;
    int32_t PlochaPorostu080 = 560;
    int32_t ZasobaEtaze081 = 567;
    int32_t VekDreviny082 = 574;
    int32_t BonitaPorostu083 = 581;
    int32_t ZakmeneniEtaze084 = 588;
    int32_t ObvodDreviny085 = 595;
    int32_t VyskaPorostu086 = 602;
    int32_t TloustkaEtaze087 = 609;
    int32_t KategorieDreviny088 = 616;
    int32_t SouborPorostu089 = 623;
    int32_t ZastoupeniEtaze090 = 630;
    int32_t PrirustDreviny091 = 637;
    int32_t TezbaPorostu092 = 644;
    int32_t VychovaEtaze093 = 651;
    int32_t ZalesneniDreviny094 = 658;
    int32_t PasmoPorostu095 = 665;
    int32_t PlochaEtaze096 = 672;
    int32_t ZasobaDreviny097 = 679;
    int32_t VekPorostu098 = 686;
    int32_t BonitaEtaze099 = 693;
    int32_t ZakmeneniDreviny100 = 700;
    int32_t ObvodPorostu101 = 707;
    int32_t VyskaEtaze102 = 714;
    int32_t TloustkaDreviny103 = 721;
    int32_t KategoriePorostu104 = 728;
    int32_t SouborEtaze105 = 735;
    int32_t ZastoupeniDreviny106 = 742;
    int32_t PrirustPorostu107 = 749;
    int32_t TezbaEtaze108 = 756;
    int32_t VychovaDreviny109 = 763;
    int32_t ZalesneniPorostu110 = 770;
    int32_t PasmoEtaze111 = 777;
    int32_t PlochaDreviny112 = 784;
    int32_t ZasobaPorostu113 = 791;
    int32_t VekEtaze114 = 798;
    int32_t BonitaDreviny115 = 805;
    int32_t ZakmeneniPorostu116 = 812;
    int32_t ObvodEtaze117 = 819;
    int32_t VyskaDreviny118 = 826;
    int32_t TloustkaPorostu119 = 833;
    int32_t KategorieEtaze120 = 840;
    int32_t SouborDreviny121 = 847;
    int32_t ZastoupeniPorostu122 = 854;
    int32_t PrirustEtaze123 = 861;
    int32_t TezbaDreviny124 = 868;
    int32_t VychovaPorostu125 = 875;
    int32_t ZalesneniEtaze126 = 882;
    int32_t PasmoDreviny127 = 889;
    int32_t PlochaPorostu128 = 896;
    int32_t ZasobaEtaze129 = 903;
    int32_t VekDreviny130 = 910;
    int32_t BonitaPorostu131 = 917;
    int32_t ZakmeneniEtaze132 = 924;
    int32_t ObvodDreviny133 = 931;
    int32_t VyskaPorostu134 = 938;
    int32_t TloustkaEtaze135 = 945;
    int32_t KategorieDreviny136 = 952;
    int32_t SouborPorostu137 = 959;
    int32_t ZastoupeniEtaze138 = 966;
    int32_t PrirustDreviny139 = 973;
    int32_t TezbaPorostu140 = 980;
    int32_t VychovaEtaze141 = 987;
    int32_t ZalesneniDreviny142 = 994;
    int32_t PasmoPorostu143 = 1001;
    int32_t PlochaEtaze144 = 1008;
    int32_t ZasobaDreviny145 = 1015;
    int32_t VekPorostu146 = 1022;
    int32_t BonitaEtaze147 = 1029;
    int32_t ZakmeneniDreviny148 = 1036;
    int32_t ObvodPorostu149 = 1043;
    int32_t VyskaEtaze150 = 1050;
    int32_t TloustkaDreviny151 = 1057;
    int32_t KategoriePorostu152 = 1064;
    int32_t SouborEtaze153 = 1071;
    int32_t ZastoupeniDreviny154 = 1078;
    int32_t PrirustPorostu155 = 1085;
    int32_t TezbaEtaze156 = 1092;
    int32_t VychovaDreviny157 = 1099;
    int32_t ZalesneniPorostu158 = 1106;
    int32_t PasmoEtaze159 = 1113;
    int32_t PlochaDreviny160 = 1120;
    int32_t ZasobaPorostu161 = 1127;
    int32_t VekEtaze162 = 1134;
    int32_t BonitaDreviny163 = 1141;
    int32_t ZakmeneniPorostu164 = 1148;
    int32_t ObvodEtaze165 = 1155;
    int32_t VyskaDreviny166 = 1162;
    int32_t TloustkaPorostu167 = 1169;
    int32_t KategorieEtaze168 = 1176;
    int32_t SouborDreviny169 = 1183;
    int32_t ZastoupeniPorostu170 = 1190;
    int32_t PrirustEtaze171 = 1197;
    int32_t TezbaDreviny172 = 1204;
    int32_t VychovaPorostu173 = 1211;
    int32_t ZalesneniEtaze174 = 1218;
    int32_t PasmoDreviny175 = 1225;
    int32_t PlochaPorostu176 = 1232;
    int32_t ZasobaEtaze177 = 1239;
    int32_t VekDreviny178 = 1246;
    int32_t BonitaPorostu179 = 1253;
    int32_t ZakmeneniEtaze180 = 1260;
    int32_t ObvodDreviny181 = 1267;
    int32_t VyskaPorostu182 = 1274;
    int32_t TloustkaEtaze183 = 1281;
    int32_t KategorieDreviny184 = 1288;
    int32_t SouborPorostu185 = 1295;
    int32_t ZastoupeniEtaze186 = 1302;
    int32_t PrirustDreviny187 = 1309;
    int32_t TezbaPorostu188 = 1316;
    int32_t VychovaEtaze189 = 1323;
    int32_t ZalesneniDreviny190 = 1330;
    int32_t PasmoPorostu191 = 1337;
    int32_t PlochaEtaze192 = 1344;
    int32_t ZasobaDreviny193 = 1351;
    int32_t VekPorostu194 = 1358;
    int32_t BonitaEtaze195 = 1365;
    int32_t ZakmeneniDreviny196 = 1372;
    int32_t ObvodPorostu197 = 1379;
    int32_t VyskaEtaze198 = 1386;
    int32_t TloustkaDreviny199 = 1393;
    int32_t KategoriePorostu200 = 1400;
    int32_t SouborEtaze201 = 1407;
    int32_t ZastoupeniDreviny202 = 1414;
    int32_t PrirustPorostu203 = 1421;
    int32_t TezbaEtaze204 = 1428;
    int32_t VychovaDreviny205 = 1435;
    int32_t ZalesneniPorostu206 = 1442;
    int32_t PasmoEtaze207 = 1449;
    int32_t PlochaDreviny208 = 1456;
    int32_t ZasobaPorostu209 = 1463;
    int32_t VekEtaze210 = 1470;
    int32_t BonitaDreviny211 = 1477;
    int32_t ZakmeneniPorostu212 = 1484;
    int32_t ObvodEtaze213 = 1491;
    int32_t VyskaDreviny214 = 1498;
    int32_t TloustkaPorostu215 = 1505;
    int32_t KategorieEtaze216 = 1512;
    int32_t SouborDreviny217 = 1519;
    int32_t ZastoupeniPorostu218 = 1526;
    int32_t PrirustEtaze219 = 1533;
    int32_t TezbaDreviny220 = 1540;
    int32_t VychovaPorostu221 = 1547;
    int32_t ZalesneniEtaze222 = 1554;
    int32_t PasmoDreviny223 = 1561;
    int32_t PlochaPorostu224 = 1568;
    int32_t ZasobaEtaze225 = 1575;
    int32_t VekDreviny226 = 1582;
    int32_t BonitaPorostu227 = 1589;
    int32_t ZakmeneniEtaze228 = 1596;
    int32_t ObvodDreviny229 = 1603;
    int32_t VyskaPorostu230 = 1610;
    int32_t TloustkaEtaze231 = 1617;
    int32_t KategorieDreviny232 = 1624;
    int32_t SouborPorostu233 = 1631;
    int32_t ZastoupeniEtaze234 = 1638;
    int32_t PrirustDreviny235 = 1645;
    int32_t TezbaPorostu236 = 1652;
    int32_t VychovaEtaze237 = 1659;
    int32_t ZalesneniDreviny238 = 1666;
    int32_t PasmoPorostu239 = 1673;
    int32_t PlochaEtaze240 = 1680;
    int32_t ZasobaDreviny241 = 1687;
    int32_t VekPorostu242 = 1694;
    int32_t BonitaEtaze243 = 1701;
    int32_t ZakmeneniDreviny244 = 1708;
    int32_t ObvodPorostu245 = 1715;
    int32_t VyskaEtaze246 = 1722;
    int32_t TloustkaDreviny247 = 1729;
    int32_t KategoriePorostu248 = 1736;
    int32_t SouborEtaze249 = 1743;
    int32_t ZastoupeniDreviny250 = 1750;
    int32_t PrirustPorostu251 = 1757;
    int32_t TezbaEtaze252 = 1764;
    int32_t VychovaDreviny253 = 1771;
    int32_t ZalesneniPorostu254 = 1778;
    int32_t PasmoEtaze255 = 1785;
    int32_t PlochaDreviny256 = 1792;
    int32_t ZasobaPorostu257 = 1799;
    int32_t VekEtaze258 = 1806;
    int32_t BonitaDreviny259 = 1813;
    int32_t ZakmeneniPorostu260 = 1820;
    int32_t ObvodEtaze261 = 1827;
    int32_t VyskaDreviny262 = 1834;
    int32_t TloustkaPorostu263 = 1841;
    int32_t KategorieEtaze264 = 1848;
    int32_t SouborDreviny265 = 1855;
    int32_t ZastoupeniPorostu266 = 1862;
    int32_t PrirustEtaze267 = 1869;
    int32_t TezbaDreviny268 = 1876;
    int32_t VychovaPorostu269 = 1883;
    int32_t ZalesneniEtaze270 = 1890;
    int32_t PasmoDreviny271 = 1897;
    int32_t PlochaPorostu272 = 1904;
    int32_t ZasobaEtaze273 = 1911;
    int32_t VekDreviny274 = 1918;
    int32_t BonitaPorostu275 = 1925;
    int32_t ZakmeneniEtaze276 = 1932;
    int32_t ObvodDreviny277 = 1939;
    int32_t VyskaPorostu278 = 1946;
    int32_t TloustkaEtaze279 = 1953;
    int32_t KategorieDreviny280 = 1960;
    int32_t SouborPorostu281 = 1967;
    int32_t ZastoupeniEtaze282 = 1974;
    int32_t PrirustDreviny283 = 1981;
    int32_t TezbaPorostu284 = 1988;
    int32_t VychovaEtaze285 = 1995;
    int32_t ZalesneniDreviny286 = 2002;
    int32_t PasmoPorostu287 = 2009;
    int32_t PlochaEtaze288 = 2016;
    int32_t ZasobaDreviny289 = 2023;
    int32_t VekPorostu290 = 2030;
    int32_t BonitaEtaze291 = 2037;
    int32_t ZakmeneniDreviny292 = 2044;
    int32_t ObvodPorostu293 = 2051;
    int32_t VyskaEtaze294 = 2058;
    int32_t TloustkaDreviny295 = 2065;
    int32_t KategoriePorostu296 = 2072;
    int32_t SouborEtaze297 = 2079;
    int32_t ZastoupeniDreviny298 = 2086;
    int32_t PrirustPorostu299 = 2093;
};

} // namespace

NBX_PROPERTIES(TWide, p)
{
    p.field("PlochaEtaze000", &TWide::PlochaEtaze000);
    p.field("ZasobaDreviny001", &TWide::ZasobaDreviny001);
    p.field("VekPorostu002", &TWide::VekPorostu002);
    p.field("BonitaEtaze003", &TWide::BonitaEtaze003);
    p.field("ZakmeneniDreviny004", &TWide::ZakmeneniDreviny004);
    p.field("ObvodPorostu005", &TWide::ObvodPorostu005);
    p.field("VyskaEtaze006", &TWide::VyskaEtaze006);
    p.field("TloustkaDreviny007", &TWide::TloustkaDreviny007);
    p.field("KategoriePorostu008", &TWide::KategoriePorostu008);
    p.field("SouborEtaze009", &TWide::SouborEtaze009);
    p.field("ZastoupeniDreviny010", &TWide::ZastoupeniDreviny010);
    p.field("PrirustPorostu011", &TWide::PrirustPorostu011);
    p.field("TezbaEtaze012", &TWide::TezbaEtaze012);
    p.field("VychovaDreviny013", &TWide::VychovaDreviny013);
    p.field("ZalesneniPorostu014", &TWide::ZalesneniPorostu014);
    p.field("PasmoEtaze015", &TWide::PasmoEtaze015);
    p.field("PlochaDreviny016", &TWide::PlochaDreviny016);
    p.field("ZasobaPorostu017", &TWide::ZasobaPorostu017);
    p.field("VekEtaze018", &TWide::VekEtaze018);
    p.field("BonitaDreviny019", &TWide::BonitaDreviny019);
    p.field("ZakmeneniPorostu020", &TWide::ZakmeneniPorostu020);
    p.field("ObvodEtaze021", &TWide::ObvodEtaze021);
    p.field("VyskaDreviny022", &TWide::VyskaDreviny022);
    p.field("TloustkaPorostu023", &TWide::TloustkaPorostu023);
    p.field("KategorieEtaze024", &TWide::KategorieEtaze024);
    p.field("SouborDreviny025", &TWide::SouborDreviny025);
    p.field("ZastoupeniPorostu026", &TWide::ZastoupeniPorostu026);
    p.field("PrirustEtaze027", &TWide::PrirustEtaze027);
    p.field("TezbaDreviny028", &TWide::TezbaDreviny028);
    p.field("VychovaPorostu029", &TWide::VychovaPorostu029);
    p.field("ZalesneniEtaze030", &TWide::ZalesneniEtaze030);
    p.field("PasmoDreviny031", &TWide::PasmoDreviny031);
    p.field("PlochaPorostu032", &TWide::PlochaPorostu032);
    p.field("ZasobaEtaze033", &TWide::ZasobaEtaze033);
    p.field("VekDreviny034", &TWide::VekDreviny034);
    p.field("BonitaPorostu035", &TWide::BonitaPorostu035);
    p.field("ZakmeneniEtaze036", &TWide::ZakmeneniEtaze036);
    p.field("ObvodDreviny037", &TWide::ObvodDreviny037);
    p.field("VyskaPorostu038", &TWide::VyskaPorostu038);
    p.field("TloustkaEtaze039", &TWide::TloustkaEtaze039);
    p.field("KategorieDreviny040", &TWide::KategorieDreviny040);
    p.field("SouborPorostu041", &TWide::SouborPorostu041);
    p.field("ZastoupeniEtaze042", &TWide::ZastoupeniEtaze042);
    p.field("PrirustDreviny043", &TWide::PrirustDreviny043);
    p.field("TezbaPorostu044", &TWide::TezbaPorostu044);
    p.field("VychovaEtaze045", &TWide::VychovaEtaze045);
    p.field("ZalesneniDreviny046", &TWide::ZalesneniDreviny046);
    p.field("PasmoPorostu047", &TWide::PasmoPorostu047);
    p.field("PlochaEtaze048", &TWide::PlochaEtaze048);
    p.field("ZasobaDreviny049", &TWide::ZasobaDreviny049);
    p.field("VekPorostu050", &TWide::VekPorostu050);
    p.field("BonitaEtaze051", &TWide::BonitaEtaze051);
    p.field("ZakmeneniDreviny052", &TWide::ZakmeneniDreviny052);
    p.field("ObvodPorostu053", &TWide::ObvodPorostu053);
    p.field("VyskaEtaze054", &TWide::VyskaEtaze054);
    p.field("TloustkaDreviny055", &TWide::TloustkaDreviny055);
    p.field("KategoriePorostu056", &TWide::KategoriePorostu056);
    p.field("SouborEtaze057", &TWide::SouborEtaze057);
    p.field("ZastoupeniDreviny058", &TWide::ZastoupeniDreviny058);
    p.field("PrirustPorostu059", &TWide::PrirustPorostu059);
    p.field("TezbaEtaze060", &TWide::TezbaEtaze060);
    p.field("VychovaDreviny061", &TWide::VychovaDreviny061);
    p.field("ZalesneniPorostu062", &TWide::ZalesneniPorostu062);
    p.field("PasmoEtaze063", &TWide::PasmoEtaze063);
    p.field("PlochaDreviny064", &TWide::PlochaDreviny064);
    p.field("ZasobaPorostu065", &TWide::ZasobaPorostu065);
    p.field("VekEtaze066", &TWide::VekEtaze066);
    p.field("BonitaDreviny067", &TWide::BonitaDreviny067);
    p.field("ZakmeneniPorostu068", &TWide::ZakmeneniPorostu068);
    p.field("ObvodEtaze069", &TWide::ObvodEtaze069);
    p.field("VyskaDreviny070", &TWide::VyskaDreviny070);
    p.field("TloustkaPorostu071", &TWide::TloustkaPorostu071);
    p.field("KategorieEtaze072", &TWide::KategorieEtaze072);
    p.field("SouborDreviny073", &TWide::SouborDreviny073);
    p.field("ZastoupeniPorostu074", &TWide::ZastoupeniPorostu074);
    p.field("PrirustEtaze075", &TWide::PrirustEtaze075);
    p.field("TezbaDreviny076", &TWide::TezbaDreviny076);
    p.field("VychovaPorostu077", &TWide::VychovaPorostu077);
    p.field("ZalesneniEtaze078", &TWide::ZalesneniEtaze078);
    p.field("PasmoDreviny079", &TWide::PasmoDreviny079);
    p.field("PlochaPorostu080", &TWide::PlochaPorostu080);
    p.field("ZasobaEtaze081", &TWide::ZasobaEtaze081);
    p.field("VekDreviny082", &TWide::VekDreviny082);
    p.field("BonitaPorostu083", &TWide::BonitaPorostu083);
    p.field("ZakmeneniEtaze084", &TWide::ZakmeneniEtaze084);
    p.field("ObvodDreviny085", &TWide::ObvodDreviny085);
    p.field("VyskaPorostu086", &TWide::VyskaPorostu086);
    p.field("TloustkaEtaze087", &TWide::TloustkaEtaze087);
    p.field("KategorieDreviny088", &TWide::KategorieDreviny088);
    p.field("SouborPorostu089", &TWide::SouborPorostu089);
    p.field("ZastoupeniEtaze090", &TWide::ZastoupeniEtaze090);
    p.field("PrirustDreviny091", &TWide::PrirustDreviny091);
    p.field("TezbaPorostu092", &TWide::TezbaPorostu092);
    p.field("VychovaEtaze093", &TWide::VychovaEtaze093);
    p.field("ZalesneniDreviny094", &TWide::ZalesneniDreviny094);
    p.field("PasmoPorostu095", &TWide::PasmoPorostu095);
    p.field("PlochaEtaze096", &TWide::PlochaEtaze096);
    p.field("ZasobaDreviny097", &TWide::ZasobaDreviny097);
    p.field("VekPorostu098", &TWide::VekPorostu098);
    p.field("BonitaEtaze099", &TWide::BonitaEtaze099);
    p.field("ZakmeneniDreviny100", &TWide::ZakmeneniDreviny100);
    p.field("ObvodPorostu101", &TWide::ObvodPorostu101);
    p.field("VyskaEtaze102", &TWide::VyskaEtaze102);
    p.field("TloustkaDreviny103", &TWide::TloustkaDreviny103);
    p.field("KategoriePorostu104", &TWide::KategoriePorostu104);
    p.field("SouborEtaze105", &TWide::SouborEtaze105);
    p.field("ZastoupeniDreviny106", &TWide::ZastoupeniDreviny106);
    p.field("PrirustPorostu107", &TWide::PrirustPorostu107);
    p.field("TezbaEtaze108", &TWide::TezbaEtaze108);
    p.field("VychovaDreviny109", &TWide::VychovaDreviny109);
    p.field("ZalesneniPorostu110", &TWide::ZalesneniPorostu110);
    p.field("PasmoEtaze111", &TWide::PasmoEtaze111);
    p.field("PlochaDreviny112", &TWide::PlochaDreviny112);
    p.field("ZasobaPorostu113", &TWide::ZasobaPorostu113);
    p.field("VekEtaze114", &TWide::VekEtaze114);
    p.field("BonitaDreviny115", &TWide::BonitaDreviny115);
    p.field("ZakmeneniPorostu116", &TWide::ZakmeneniPorostu116);
    p.field("ObvodEtaze117", &TWide::ObvodEtaze117);
    p.field("VyskaDreviny118", &TWide::VyskaDreviny118);
    p.field("TloustkaPorostu119", &TWide::TloustkaPorostu119);
    p.field("KategorieEtaze120", &TWide::KategorieEtaze120);
    p.field("SouborDreviny121", &TWide::SouborDreviny121);
    p.field("ZastoupeniPorostu122", &TWide::ZastoupeniPorostu122);
    p.field("PrirustEtaze123", &TWide::PrirustEtaze123);
    p.field("TezbaDreviny124", &TWide::TezbaDreviny124);
    p.field("VychovaPorostu125", &TWide::VychovaPorostu125);
    p.field("ZalesneniEtaze126", &TWide::ZalesneniEtaze126);
    p.field("PasmoDreviny127", &TWide::PasmoDreviny127);
    p.field("PlochaPorostu128", &TWide::PlochaPorostu128);
    p.field("ZasobaEtaze129", &TWide::ZasobaEtaze129);
    p.field("VekDreviny130", &TWide::VekDreviny130);
    p.field("BonitaPorostu131", &TWide::BonitaPorostu131);
    p.field("ZakmeneniEtaze132", &TWide::ZakmeneniEtaze132);
    p.field("ObvodDreviny133", &TWide::ObvodDreviny133);
    p.field("VyskaPorostu134", &TWide::VyskaPorostu134);
    p.field("TloustkaEtaze135", &TWide::TloustkaEtaze135);
    p.field("KategorieDreviny136", &TWide::KategorieDreviny136);
    p.field("SouborPorostu137", &TWide::SouborPorostu137);
    p.field("ZastoupeniEtaze138", &TWide::ZastoupeniEtaze138);
    p.field("PrirustDreviny139", &TWide::PrirustDreviny139);
    p.field("TezbaPorostu140", &TWide::TezbaPorostu140);
    p.field("VychovaEtaze141", &TWide::VychovaEtaze141);
    p.field("ZalesneniDreviny142", &TWide::ZalesneniDreviny142);
    p.field("PasmoPorostu143", &TWide::PasmoPorostu143);
    p.field("PlochaEtaze144", &TWide::PlochaEtaze144);
    p.field("ZasobaDreviny145", &TWide::ZasobaDreviny145);
    p.field("VekPorostu146", &TWide::VekPorostu146);
    p.field("BonitaEtaze147", &TWide::BonitaEtaze147);
    p.field("ZakmeneniDreviny148", &TWide::ZakmeneniDreviny148);
    p.field("ObvodPorostu149", &TWide::ObvodPorostu149);
    p.field("VyskaEtaze150", &TWide::VyskaEtaze150);
    p.field("TloustkaDreviny151", &TWide::TloustkaDreviny151);
    p.field("KategoriePorostu152", &TWide::KategoriePorostu152);
    p.field("SouborEtaze153", &TWide::SouborEtaze153);
    p.field("ZastoupeniDreviny154", &TWide::ZastoupeniDreviny154);
    p.field("PrirustPorostu155", &TWide::PrirustPorostu155);
    p.field("TezbaEtaze156", &TWide::TezbaEtaze156);
    p.field("VychovaDreviny157", &TWide::VychovaDreviny157);
    p.field("ZalesneniPorostu158", &TWide::ZalesneniPorostu158);
    p.field("PasmoEtaze159", &TWide::PasmoEtaze159);
    p.field("PlochaDreviny160", &TWide::PlochaDreviny160);
    p.field("ZasobaPorostu161", &TWide::ZasobaPorostu161);
    p.field("VekEtaze162", &TWide::VekEtaze162);
    p.field("BonitaDreviny163", &TWide::BonitaDreviny163);
    p.field("ZakmeneniPorostu164", &TWide::ZakmeneniPorostu164);
    p.field("ObvodEtaze165", &TWide::ObvodEtaze165);
    p.field("VyskaDreviny166", &TWide::VyskaDreviny166);
    p.field("TloustkaPorostu167", &TWide::TloustkaPorostu167);
    p.field("KategorieEtaze168", &TWide::KategorieEtaze168);
    p.field("SouborDreviny169", &TWide::SouborDreviny169);
    p.field("ZastoupeniPorostu170", &TWide::ZastoupeniPorostu170);
    p.field("PrirustEtaze171", &TWide::PrirustEtaze171);
    p.field("TezbaDreviny172", &TWide::TezbaDreviny172);
    p.field("VychovaPorostu173", &TWide::VychovaPorostu173);
    p.field("ZalesneniEtaze174", &TWide::ZalesneniEtaze174);
    p.field("PasmoDreviny175", &TWide::PasmoDreviny175);
    p.field("PlochaPorostu176", &TWide::PlochaPorostu176);
    p.field("ZasobaEtaze177", &TWide::ZasobaEtaze177);
    p.field("VekDreviny178", &TWide::VekDreviny178);
    p.field("BonitaPorostu179", &TWide::BonitaPorostu179);
    p.field("ZakmeneniEtaze180", &TWide::ZakmeneniEtaze180);
    p.field("ObvodDreviny181", &TWide::ObvodDreviny181);
    p.field("VyskaPorostu182", &TWide::VyskaPorostu182);
    p.field("TloustkaEtaze183", &TWide::TloustkaEtaze183);
    p.field("KategorieDreviny184", &TWide::KategorieDreviny184);
    p.field("SouborPorostu185", &TWide::SouborPorostu185);
    p.field("ZastoupeniEtaze186", &TWide::ZastoupeniEtaze186);
    p.field("PrirustDreviny187", &TWide::PrirustDreviny187);
    p.field("TezbaPorostu188", &TWide::TezbaPorostu188);
    p.field("VychovaEtaze189", &TWide::VychovaEtaze189);
    p.field("ZalesneniDreviny190", &TWide::ZalesneniDreviny190);
    p.field("PasmoPorostu191", &TWide::PasmoPorostu191);
    p.field("PlochaEtaze192", &TWide::PlochaEtaze192);
    p.field("ZasobaDreviny193", &TWide::ZasobaDreviny193);
    p.field("VekPorostu194", &TWide::VekPorostu194);
    p.field("BonitaEtaze195", &TWide::BonitaEtaze195);
    p.field("ZakmeneniDreviny196", &TWide::ZakmeneniDreviny196);
    p.field("ObvodPorostu197", &TWide::ObvodPorostu197);
    p.field("VyskaEtaze198", &TWide::VyskaEtaze198);
    p.field("TloustkaDreviny199", &TWide::TloustkaDreviny199);
    p.field("KategoriePorostu200", &TWide::KategoriePorostu200);
    p.field("SouborEtaze201", &TWide::SouborEtaze201);
    p.field("ZastoupeniDreviny202", &TWide::ZastoupeniDreviny202);
    p.field("PrirustPorostu203", &TWide::PrirustPorostu203);
    p.field("TezbaEtaze204", &TWide::TezbaEtaze204);
    p.field("VychovaDreviny205", &TWide::VychovaDreviny205);
    p.field("ZalesneniPorostu206", &TWide::ZalesneniPorostu206);
    p.field("PasmoEtaze207", &TWide::PasmoEtaze207);
    p.field("PlochaDreviny208", &TWide::PlochaDreviny208);
    p.field("ZasobaPorostu209", &TWide::ZasobaPorostu209);
    p.field("VekEtaze210", &TWide::VekEtaze210);
    p.field("BonitaDreviny211", &TWide::BonitaDreviny211);
    p.field("ZakmeneniPorostu212", &TWide::ZakmeneniPorostu212);
    p.field("ObvodEtaze213", &TWide::ObvodEtaze213);
    p.field("VyskaDreviny214", &TWide::VyskaDreviny214);
    p.field("TloustkaPorostu215", &TWide::TloustkaPorostu215);
    p.field("KategorieEtaze216", &TWide::KategorieEtaze216);
    p.field("SouborDreviny217", &TWide::SouborDreviny217);
    p.field("ZastoupeniPorostu218", &TWide::ZastoupeniPorostu218);
    p.field("PrirustEtaze219", &TWide::PrirustEtaze219);
    p.field("TezbaDreviny220", &TWide::TezbaDreviny220);
    p.field("VychovaPorostu221", &TWide::VychovaPorostu221);
    p.field("ZalesneniEtaze222", &TWide::ZalesneniEtaze222);
    p.field("PasmoDreviny223", &TWide::PasmoDreviny223);
    p.field("PlochaPorostu224", &TWide::PlochaPorostu224);
    p.field("ZasobaEtaze225", &TWide::ZasobaEtaze225);
    p.field("VekDreviny226", &TWide::VekDreviny226);
    p.field("BonitaPorostu227", &TWide::BonitaPorostu227);
    p.field("ZakmeneniEtaze228", &TWide::ZakmeneniEtaze228);
    p.field("ObvodDreviny229", &TWide::ObvodDreviny229);
    p.field("VyskaPorostu230", &TWide::VyskaPorostu230);
    p.field("TloustkaEtaze231", &TWide::TloustkaEtaze231);
    p.field("KategorieDreviny232", &TWide::KategorieDreviny232);
    p.field("SouborPorostu233", &TWide::SouborPorostu233);
    p.field("ZastoupeniEtaze234", &TWide::ZastoupeniEtaze234);
    p.field("PrirustDreviny235", &TWide::PrirustDreviny235);
    p.field("TezbaPorostu236", &TWide::TezbaPorostu236);
    p.field("VychovaEtaze237", &TWide::VychovaEtaze237);
    p.field("ZalesneniDreviny238", &TWide::ZalesneniDreviny238);
    p.field("PasmoPorostu239", &TWide::PasmoPorostu239);
    p.field("PlochaEtaze240", &TWide::PlochaEtaze240);
    p.field("ZasobaDreviny241", &TWide::ZasobaDreviny241);
    p.field("VekPorostu242", &TWide::VekPorostu242);
    p.field("BonitaEtaze243", &TWide::BonitaEtaze243);
    p.field("ZakmeneniDreviny244", &TWide::ZakmeneniDreviny244);
    p.field("ObvodPorostu245", &TWide::ObvodPorostu245);
    p.field("VyskaEtaze246", &TWide::VyskaEtaze246);
    p.field("TloustkaDreviny247", &TWide::TloustkaDreviny247);
    p.field("KategoriePorostu248", &TWide::KategoriePorostu248);
    p.field("SouborEtaze249", &TWide::SouborEtaze249);
    p.field("ZastoupeniDreviny250", &TWide::ZastoupeniDreviny250);
    p.field("PrirustPorostu251", &TWide::PrirustPorostu251);
    p.field("TezbaEtaze252", &TWide::TezbaEtaze252);
    p.field("VychovaDreviny253", &TWide::VychovaDreviny253);
    p.field("ZalesneniPorostu254", &TWide::ZalesneniPorostu254);
    p.field("PasmoEtaze255", &TWide::PasmoEtaze255);
    p.field("PlochaDreviny256", &TWide::PlochaDreviny256);
    p.field("ZasobaPorostu257", &TWide::ZasobaPorostu257);
    p.field("VekEtaze258", &TWide::VekEtaze258);
    p.field("BonitaDreviny259", &TWide::BonitaDreviny259);
    p.field("ZakmeneniPorostu260", &TWide::ZakmeneniPorostu260);
    p.field("ObvodEtaze261", &TWide::ObvodEtaze261);
    p.field("VyskaDreviny262", &TWide::VyskaDreviny262);
    p.field("TloustkaPorostu263", &TWide::TloustkaPorostu263);
    p.field("KategorieEtaze264", &TWide::KategorieEtaze264);
    p.field("SouborDreviny265", &TWide::SouborDreviny265);
    p.field("ZastoupeniPorostu266", &TWide::ZastoupeniPorostu266);
    p.field("PrirustEtaze267", &TWide::PrirustEtaze267);
    p.field("TezbaDreviny268", &TWide::TezbaDreviny268);
    p.field("VychovaPorostu269", &TWide::VychovaPorostu269);
    p.field("ZalesneniEtaze270", &TWide::ZalesneniEtaze270);
    p.field("PasmoDreviny271", &TWide::PasmoDreviny271);
    p.field("PlochaPorostu272", &TWide::PlochaPorostu272);
    p.field("ZasobaEtaze273", &TWide::ZasobaEtaze273);
    p.field("VekDreviny274", &TWide::VekDreviny274);
    p.field("BonitaPorostu275", &TWide::BonitaPorostu275);
    p.field("ZakmeneniEtaze276", &TWide::ZakmeneniEtaze276);
    p.field("ObvodDreviny277", &TWide::ObvodDreviny277);
    p.field("VyskaPorostu278", &TWide::VyskaPorostu278);
    p.field("TloustkaEtaze279", &TWide::TloustkaEtaze279);
    p.field("KategorieDreviny280", &TWide::KategorieDreviny280);
    p.field("SouborPorostu281", &TWide::SouborPorostu281);
    p.field("ZastoupeniEtaze282", &TWide::ZastoupeniEtaze282);
    p.field("PrirustDreviny283", &TWide::PrirustDreviny283);
    p.field("TezbaPorostu284", &TWide::TezbaPorostu284);
    p.field("VychovaEtaze285", &TWide::VychovaEtaze285);
    p.field("ZalesneniDreviny286", &TWide::ZalesneniDreviny286);
    p.field("PasmoPorostu287", &TWide::PasmoPorostu287);
    p.field("PlochaEtaze288", &TWide::PlochaEtaze288);
    p.field("ZasobaDreviny289", &TWide::ZasobaDreviny289);
    p.field("VekPorostu290", &TWide::VekPorostu290);
    p.field("BonitaEtaze291", &TWide::BonitaEtaze291);
    p.field("ZakmeneniDreviny292", &TWide::ZakmeneniDreviny292);
    p.field("ObvodPorostu293", &TWide::ObvodPorostu293);
    p.field("VyskaEtaze294", &TWide::VyskaEtaze294);
    p.field("TloustkaDreviny295", &TWide::TloustkaDreviny295);
    p.field("KategoriePorostu296", &TWide::KategoriePorostu296);
    p.field("SouborEtaze297", &TWide::SouborEtaze297);
    p.field("ZastoupeniDreviny298", &TWide::ZastoupeniDreviny298);
    p.field("PrirustPorostu299", &TWide::PrirustPorostu299);
}

class QtWide : public QObject {
    Q_OBJECT
    Q_PROPERTY(int PlochaEtaze000 MEMBER m_PlochaEtaze000)
    Q_PROPERTY(int ZasobaDreviny001 MEMBER m_ZasobaDreviny001)
    Q_PROPERTY(int VekPorostu002 MEMBER m_VekPorostu002)
    Q_PROPERTY(int BonitaEtaze003 MEMBER m_BonitaEtaze003)
    Q_PROPERTY(int ZakmeneniDreviny004 MEMBER m_ZakmeneniDreviny004)
    Q_PROPERTY(int ObvodPorostu005 MEMBER m_ObvodPorostu005)
    Q_PROPERTY(int VyskaEtaze006 MEMBER m_VyskaEtaze006)
    Q_PROPERTY(int TloustkaDreviny007 MEMBER m_TloustkaDreviny007)
    Q_PROPERTY(int KategoriePorostu008 MEMBER m_KategoriePorostu008)
    Q_PROPERTY(int SouborEtaze009 MEMBER m_SouborEtaze009)
    Q_PROPERTY(int ZastoupeniDreviny010 MEMBER m_ZastoupeniDreviny010)
    Q_PROPERTY(int PrirustPorostu011 MEMBER m_PrirustPorostu011)
    Q_PROPERTY(int TezbaEtaze012 MEMBER m_TezbaEtaze012)
    Q_PROPERTY(int VychovaDreviny013 MEMBER m_VychovaDreviny013)
    Q_PROPERTY(int ZalesneniPorostu014 MEMBER m_ZalesneniPorostu014)
    Q_PROPERTY(int PasmoEtaze015 MEMBER m_PasmoEtaze015)
    Q_PROPERTY(int PlochaDreviny016 MEMBER m_PlochaDreviny016)
    Q_PROPERTY(int ZasobaPorostu017 MEMBER m_ZasobaPorostu017)
    Q_PROPERTY(int VekEtaze018 MEMBER m_VekEtaze018)
    Q_PROPERTY(int BonitaDreviny019 MEMBER m_BonitaDreviny019)
    Q_PROPERTY(int ZakmeneniPorostu020 MEMBER m_ZakmeneniPorostu020)
    Q_PROPERTY(int ObvodEtaze021 MEMBER m_ObvodEtaze021)
    Q_PROPERTY(int VyskaDreviny022 MEMBER m_VyskaDreviny022)
    Q_PROPERTY(int TloustkaPorostu023 MEMBER m_TloustkaPorostu023)
    Q_PROPERTY(int KategorieEtaze024 MEMBER m_KategorieEtaze024)
    Q_PROPERTY(int SouborDreviny025 MEMBER m_SouborDreviny025)
    Q_PROPERTY(int ZastoupeniPorostu026 MEMBER m_ZastoupeniPorostu026)
    Q_PROPERTY(int PrirustEtaze027 MEMBER m_PrirustEtaze027)
    Q_PROPERTY(int TezbaDreviny028 MEMBER m_TezbaDreviny028)
    Q_PROPERTY(int VychovaPorostu029 MEMBER m_VychovaPorostu029)
    Q_PROPERTY(int ZalesneniEtaze030 MEMBER m_ZalesneniEtaze030)
    Q_PROPERTY(int PasmoDreviny031 MEMBER m_PasmoDreviny031)
    Q_PROPERTY(int PlochaPorostu032 MEMBER m_PlochaPorostu032)
    Q_PROPERTY(int ZasobaEtaze033 MEMBER m_ZasobaEtaze033)
    Q_PROPERTY(int VekDreviny034 MEMBER m_VekDreviny034)
    Q_PROPERTY(int BonitaPorostu035 MEMBER m_BonitaPorostu035)
    Q_PROPERTY(int ZakmeneniEtaze036 MEMBER m_ZakmeneniEtaze036)
    Q_PROPERTY(int ObvodDreviny037 MEMBER m_ObvodDreviny037)
    Q_PROPERTY(int VyskaPorostu038 MEMBER m_VyskaPorostu038)
    Q_PROPERTY(int TloustkaEtaze039 MEMBER m_TloustkaEtaze039)
    Q_PROPERTY(int KategorieDreviny040 MEMBER m_KategorieDreviny040)
    Q_PROPERTY(int SouborPorostu041 MEMBER m_SouborPorostu041)
    Q_PROPERTY(int ZastoupeniEtaze042 MEMBER m_ZastoupeniEtaze042)
    Q_PROPERTY(int PrirustDreviny043 MEMBER m_PrirustDreviny043)
    Q_PROPERTY(int TezbaPorostu044 MEMBER m_TezbaPorostu044)
    Q_PROPERTY(int VychovaEtaze045 MEMBER m_VychovaEtaze045)
    Q_PROPERTY(int ZalesneniDreviny046 MEMBER m_ZalesneniDreviny046)
    Q_PROPERTY(int PasmoPorostu047 MEMBER m_PasmoPorostu047)
    Q_PROPERTY(int PlochaEtaze048 MEMBER m_PlochaEtaze048)
    Q_PROPERTY(int ZasobaDreviny049 MEMBER m_ZasobaDreviny049)
    Q_PROPERTY(int VekPorostu050 MEMBER m_VekPorostu050)
    Q_PROPERTY(int BonitaEtaze051 MEMBER m_BonitaEtaze051)
    Q_PROPERTY(int ZakmeneniDreviny052 MEMBER m_ZakmeneniDreviny052)
    Q_PROPERTY(int ObvodPorostu053 MEMBER m_ObvodPorostu053)
    Q_PROPERTY(int VyskaEtaze054 MEMBER m_VyskaEtaze054)
    Q_PROPERTY(int TloustkaDreviny055 MEMBER m_TloustkaDreviny055)
    Q_PROPERTY(int KategoriePorostu056 MEMBER m_KategoriePorostu056)
    Q_PROPERTY(int SouborEtaze057 MEMBER m_SouborEtaze057)
    Q_PROPERTY(int ZastoupeniDreviny058 MEMBER m_ZastoupeniDreviny058)
    Q_PROPERTY(int PrirustPorostu059 MEMBER m_PrirustPorostu059)
    Q_PROPERTY(int TezbaEtaze060 MEMBER m_TezbaEtaze060)
    Q_PROPERTY(int VychovaDreviny061 MEMBER m_VychovaDreviny061)
    Q_PROPERTY(int ZalesneniPorostu062 MEMBER m_ZalesneniPorostu062)
    Q_PROPERTY(int PasmoEtaze063 MEMBER m_PasmoEtaze063)
    Q_PROPERTY(int PlochaDreviny064 MEMBER m_PlochaDreviny064)
    Q_PROPERTY(int ZasobaPorostu065 MEMBER m_ZasobaPorostu065)
    Q_PROPERTY(int VekEtaze066 MEMBER m_VekEtaze066)
    Q_PROPERTY(int BonitaDreviny067 MEMBER m_BonitaDreviny067)
    Q_PROPERTY(int ZakmeneniPorostu068 MEMBER m_ZakmeneniPorostu068)
    Q_PROPERTY(int ObvodEtaze069 MEMBER m_ObvodEtaze069)
    Q_PROPERTY(int VyskaDreviny070 MEMBER m_VyskaDreviny070)
    Q_PROPERTY(int TloustkaPorostu071 MEMBER m_TloustkaPorostu071)
    Q_PROPERTY(int KategorieEtaze072 MEMBER m_KategorieEtaze072)
    Q_PROPERTY(int SouborDreviny073 MEMBER m_SouborDreviny073)
    Q_PROPERTY(int ZastoupeniPorostu074 MEMBER m_ZastoupeniPorostu074)
    Q_PROPERTY(int PrirustEtaze075 MEMBER m_PrirustEtaze075)
    Q_PROPERTY(int TezbaDreviny076 MEMBER m_TezbaDreviny076)
    Q_PROPERTY(int VychovaPorostu077 MEMBER m_VychovaPorostu077)
    Q_PROPERTY(int ZalesneniEtaze078 MEMBER m_ZalesneniEtaze078)
    Q_PROPERTY(int PasmoDreviny079 MEMBER m_PasmoDreviny079)
    Q_PROPERTY(int PlochaPorostu080 MEMBER m_PlochaPorostu080)
    Q_PROPERTY(int ZasobaEtaze081 MEMBER m_ZasobaEtaze081)
    Q_PROPERTY(int VekDreviny082 MEMBER m_VekDreviny082)
    Q_PROPERTY(int BonitaPorostu083 MEMBER m_BonitaPorostu083)
    Q_PROPERTY(int ZakmeneniEtaze084 MEMBER m_ZakmeneniEtaze084)
    Q_PROPERTY(int ObvodDreviny085 MEMBER m_ObvodDreviny085)
    Q_PROPERTY(int VyskaPorostu086 MEMBER m_VyskaPorostu086)
    Q_PROPERTY(int TloustkaEtaze087 MEMBER m_TloustkaEtaze087)
    Q_PROPERTY(int KategorieDreviny088 MEMBER m_KategorieDreviny088)
    Q_PROPERTY(int SouborPorostu089 MEMBER m_SouborPorostu089)
    Q_PROPERTY(int ZastoupeniEtaze090 MEMBER m_ZastoupeniEtaze090)
    Q_PROPERTY(int PrirustDreviny091 MEMBER m_PrirustDreviny091)
    Q_PROPERTY(int TezbaPorostu092 MEMBER m_TezbaPorostu092)
    Q_PROPERTY(int VychovaEtaze093 MEMBER m_VychovaEtaze093)
    Q_PROPERTY(int ZalesneniDreviny094 MEMBER m_ZalesneniDreviny094)
    Q_PROPERTY(int PasmoPorostu095 MEMBER m_PasmoPorostu095)
    Q_PROPERTY(int PlochaEtaze096 MEMBER m_PlochaEtaze096)
    Q_PROPERTY(int ZasobaDreviny097 MEMBER m_ZasobaDreviny097)
    Q_PROPERTY(int VekPorostu098 MEMBER m_VekPorostu098)
    Q_PROPERTY(int BonitaEtaze099 MEMBER m_BonitaEtaze099)
    Q_PROPERTY(int ZakmeneniDreviny100 MEMBER m_ZakmeneniDreviny100)
    Q_PROPERTY(int ObvodPorostu101 MEMBER m_ObvodPorostu101)
    Q_PROPERTY(int VyskaEtaze102 MEMBER m_VyskaEtaze102)
    Q_PROPERTY(int TloustkaDreviny103 MEMBER m_TloustkaDreviny103)
    Q_PROPERTY(int KategoriePorostu104 MEMBER m_KategoriePorostu104)
    Q_PROPERTY(int SouborEtaze105 MEMBER m_SouborEtaze105)
    Q_PROPERTY(int ZastoupeniDreviny106 MEMBER m_ZastoupeniDreviny106)
    Q_PROPERTY(int PrirustPorostu107 MEMBER m_PrirustPorostu107)
    Q_PROPERTY(int TezbaEtaze108 MEMBER m_TezbaEtaze108)
    Q_PROPERTY(int VychovaDreviny109 MEMBER m_VychovaDreviny109)
    Q_PROPERTY(int ZalesneniPorostu110 MEMBER m_ZalesneniPorostu110)
    Q_PROPERTY(int PasmoEtaze111 MEMBER m_PasmoEtaze111)
    Q_PROPERTY(int PlochaDreviny112 MEMBER m_PlochaDreviny112)
    Q_PROPERTY(int ZasobaPorostu113 MEMBER m_ZasobaPorostu113)
    Q_PROPERTY(int VekEtaze114 MEMBER m_VekEtaze114)
    Q_PROPERTY(int BonitaDreviny115 MEMBER m_BonitaDreviny115)
    Q_PROPERTY(int ZakmeneniPorostu116 MEMBER m_ZakmeneniPorostu116)
    Q_PROPERTY(int ObvodEtaze117 MEMBER m_ObvodEtaze117)
    Q_PROPERTY(int VyskaDreviny118 MEMBER m_VyskaDreviny118)
    Q_PROPERTY(int TloustkaPorostu119 MEMBER m_TloustkaPorostu119)
    Q_PROPERTY(int KategorieEtaze120 MEMBER m_KategorieEtaze120)
    Q_PROPERTY(int SouborDreviny121 MEMBER m_SouborDreviny121)
    Q_PROPERTY(int ZastoupeniPorostu122 MEMBER m_ZastoupeniPorostu122)
    Q_PROPERTY(int PrirustEtaze123 MEMBER m_PrirustEtaze123)
    Q_PROPERTY(int TezbaDreviny124 MEMBER m_TezbaDreviny124)
    Q_PROPERTY(int VychovaPorostu125 MEMBER m_VychovaPorostu125)
    Q_PROPERTY(int ZalesneniEtaze126 MEMBER m_ZalesneniEtaze126)
    Q_PROPERTY(int PasmoDreviny127 MEMBER m_PasmoDreviny127)
    Q_PROPERTY(int PlochaPorostu128 MEMBER m_PlochaPorostu128)
    Q_PROPERTY(int ZasobaEtaze129 MEMBER m_ZasobaEtaze129)
    Q_PROPERTY(int VekDreviny130 MEMBER m_VekDreviny130)
    Q_PROPERTY(int BonitaPorostu131 MEMBER m_BonitaPorostu131)
    Q_PROPERTY(int ZakmeneniEtaze132 MEMBER m_ZakmeneniEtaze132)
    Q_PROPERTY(int ObvodDreviny133 MEMBER m_ObvodDreviny133)
    Q_PROPERTY(int VyskaPorostu134 MEMBER m_VyskaPorostu134)
    Q_PROPERTY(int TloustkaEtaze135 MEMBER m_TloustkaEtaze135)
    Q_PROPERTY(int KategorieDreviny136 MEMBER m_KategorieDreviny136)
    Q_PROPERTY(int SouborPorostu137 MEMBER m_SouborPorostu137)
    Q_PROPERTY(int ZastoupeniEtaze138 MEMBER m_ZastoupeniEtaze138)
    Q_PROPERTY(int PrirustDreviny139 MEMBER m_PrirustDreviny139)
    Q_PROPERTY(int TezbaPorostu140 MEMBER m_TezbaPorostu140)
    Q_PROPERTY(int VychovaEtaze141 MEMBER m_VychovaEtaze141)
    Q_PROPERTY(int ZalesneniDreviny142 MEMBER m_ZalesneniDreviny142)
    Q_PROPERTY(int PasmoPorostu143 MEMBER m_PasmoPorostu143)
    Q_PROPERTY(int PlochaEtaze144 MEMBER m_PlochaEtaze144)
    Q_PROPERTY(int ZasobaDreviny145 MEMBER m_ZasobaDreviny145)
    Q_PROPERTY(int VekPorostu146 MEMBER m_VekPorostu146)
    Q_PROPERTY(int BonitaEtaze147 MEMBER m_BonitaEtaze147)
    Q_PROPERTY(int ZakmeneniDreviny148 MEMBER m_ZakmeneniDreviny148)
    Q_PROPERTY(int ObvodPorostu149 MEMBER m_ObvodPorostu149)
    Q_PROPERTY(int VyskaEtaze150 MEMBER m_VyskaEtaze150)
    Q_PROPERTY(int TloustkaDreviny151 MEMBER m_TloustkaDreviny151)
    Q_PROPERTY(int KategoriePorostu152 MEMBER m_KategoriePorostu152)
    Q_PROPERTY(int SouborEtaze153 MEMBER m_SouborEtaze153)
    Q_PROPERTY(int ZastoupeniDreviny154 MEMBER m_ZastoupeniDreviny154)
    Q_PROPERTY(int PrirustPorostu155 MEMBER m_PrirustPorostu155)
    Q_PROPERTY(int TezbaEtaze156 MEMBER m_TezbaEtaze156)
    Q_PROPERTY(int VychovaDreviny157 MEMBER m_VychovaDreviny157)
    Q_PROPERTY(int ZalesneniPorostu158 MEMBER m_ZalesneniPorostu158)
    Q_PROPERTY(int PasmoEtaze159 MEMBER m_PasmoEtaze159)
    Q_PROPERTY(int PlochaDreviny160 MEMBER m_PlochaDreviny160)
    Q_PROPERTY(int ZasobaPorostu161 MEMBER m_ZasobaPorostu161)
    Q_PROPERTY(int VekEtaze162 MEMBER m_VekEtaze162)
    Q_PROPERTY(int BonitaDreviny163 MEMBER m_BonitaDreviny163)
    Q_PROPERTY(int ZakmeneniPorostu164 MEMBER m_ZakmeneniPorostu164)
    Q_PROPERTY(int ObvodEtaze165 MEMBER m_ObvodEtaze165)
    Q_PROPERTY(int VyskaDreviny166 MEMBER m_VyskaDreviny166)
    Q_PROPERTY(int TloustkaPorostu167 MEMBER m_TloustkaPorostu167)
    Q_PROPERTY(int KategorieEtaze168 MEMBER m_KategorieEtaze168)
    Q_PROPERTY(int SouborDreviny169 MEMBER m_SouborDreviny169)
    Q_PROPERTY(int ZastoupeniPorostu170 MEMBER m_ZastoupeniPorostu170)
    Q_PROPERTY(int PrirustEtaze171 MEMBER m_PrirustEtaze171)
    Q_PROPERTY(int TezbaDreviny172 MEMBER m_TezbaDreviny172)
    Q_PROPERTY(int VychovaPorostu173 MEMBER m_VychovaPorostu173)
    Q_PROPERTY(int ZalesneniEtaze174 MEMBER m_ZalesneniEtaze174)
    Q_PROPERTY(int PasmoDreviny175 MEMBER m_PasmoDreviny175)
    Q_PROPERTY(int PlochaPorostu176 MEMBER m_PlochaPorostu176)
    Q_PROPERTY(int ZasobaEtaze177 MEMBER m_ZasobaEtaze177)
    Q_PROPERTY(int VekDreviny178 MEMBER m_VekDreviny178)
    Q_PROPERTY(int BonitaPorostu179 MEMBER m_BonitaPorostu179)
    Q_PROPERTY(int ZakmeneniEtaze180 MEMBER m_ZakmeneniEtaze180)
    Q_PROPERTY(int ObvodDreviny181 MEMBER m_ObvodDreviny181)
    Q_PROPERTY(int VyskaPorostu182 MEMBER m_VyskaPorostu182)
    Q_PROPERTY(int TloustkaEtaze183 MEMBER m_TloustkaEtaze183)
    Q_PROPERTY(int KategorieDreviny184 MEMBER m_KategorieDreviny184)
    Q_PROPERTY(int SouborPorostu185 MEMBER m_SouborPorostu185)
    Q_PROPERTY(int ZastoupeniEtaze186 MEMBER m_ZastoupeniEtaze186)
    Q_PROPERTY(int PrirustDreviny187 MEMBER m_PrirustDreviny187)
    Q_PROPERTY(int TezbaPorostu188 MEMBER m_TezbaPorostu188)
    Q_PROPERTY(int VychovaEtaze189 MEMBER m_VychovaEtaze189)
    Q_PROPERTY(int ZalesneniDreviny190 MEMBER m_ZalesneniDreviny190)
    Q_PROPERTY(int PasmoPorostu191 MEMBER m_PasmoPorostu191)
    Q_PROPERTY(int PlochaEtaze192 MEMBER m_PlochaEtaze192)
    Q_PROPERTY(int ZasobaDreviny193 MEMBER m_ZasobaDreviny193)
    Q_PROPERTY(int VekPorostu194 MEMBER m_VekPorostu194)
    Q_PROPERTY(int BonitaEtaze195 MEMBER m_BonitaEtaze195)
    Q_PROPERTY(int ZakmeneniDreviny196 MEMBER m_ZakmeneniDreviny196)
    Q_PROPERTY(int ObvodPorostu197 MEMBER m_ObvodPorostu197)
    Q_PROPERTY(int VyskaEtaze198 MEMBER m_VyskaEtaze198)
    Q_PROPERTY(int TloustkaDreviny199 MEMBER m_TloustkaDreviny199)
    Q_PROPERTY(int KategoriePorostu200 MEMBER m_KategoriePorostu200)
    Q_PROPERTY(int SouborEtaze201 MEMBER m_SouborEtaze201)
    Q_PROPERTY(int ZastoupeniDreviny202 MEMBER m_ZastoupeniDreviny202)
    Q_PROPERTY(int PrirustPorostu203 MEMBER m_PrirustPorostu203)
    Q_PROPERTY(int TezbaEtaze204 MEMBER m_TezbaEtaze204)
    Q_PROPERTY(int VychovaDreviny205 MEMBER m_VychovaDreviny205)
    Q_PROPERTY(int ZalesneniPorostu206 MEMBER m_ZalesneniPorostu206)
    Q_PROPERTY(int PasmoEtaze207 MEMBER m_PasmoEtaze207)
    Q_PROPERTY(int PlochaDreviny208 MEMBER m_PlochaDreviny208)
    Q_PROPERTY(int ZasobaPorostu209 MEMBER m_ZasobaPorostu209)
    Q_PROPERTY(int VekEtaze210 MEMBER m_VekEtaze210)
    Q_PROPERTY(int BonitaDreviny211 MEMBER m_BonitaDreviny211)
    Q_PROPERTY(int ZakmeneniPorostu212 MEMBER m_ZakmeneniPorostu212)
    Q_PROPERTY(int ObvodEtaze213 MEMBER m_ObvodEtaze213)
    Q_PROPERTY(int VyskaDreviny214 MEMBER m_VyskaDreviny214)
    Q_PROPERTY(int TloustkaPorostu215 MEMBER m_TloustkaPorostu215)
    Q_PROPERTY(int KategorieEtaze216 MEMBER m_KategorieEtaze216)
    Q_PROPERTY(int SouborDreviny217 MEMBER m_SouborDreviny217)
    Q_PROPERTY(int ZastoupeniPorostu218 MEMBER m_ZastoupeniPorostu218)
    Q_PROPERTY(int PrirustEtaze219 MEMBER m_PrirustEtaze219)
    Q_PROPERTY(int TezbaDreviny220 MEMBER m_TezbaDreviny220)
    Q_PROPERTY(int VychovaPorostu221 MEMBER m_VychovaPorostu221)
    Q_PROPERTY(int ZalesneniEtaze222 MEMBER m_ZalesneniEtaze222)
    Q_PROPERTY(int PasmoDreviny223 MEMBER m_PasmoDreviny223)
    Q_PROPERTY(int PlochaPorostu224 MEMBER m_PlochaPorostu224)
    Q_PROPERTY(int ZasobaEtaze225 MEMBER m_ZasobaEtaze225)
    Q_PROPERTY(int VekDreviny226 MEMBER m_VekDreviny226)
    Q_PROPERTY(int BonitaPorostu227 MEMBER m_BonitaPorostu227)
    Q_PROPERTY(int ZakmeneniEtaze228 MEMBER m_ZakmeneniEtaze228)
    Q_PROPERTY(int ObvodDreviny229 MEMBER m_ObvodDreviny229)
    Q_PROPERTY(int VyskaPorostu230 MEMBER m_VyskaPorostu230)
    Q_PROPERTY(int TloustkaEtaze231 MEMBER m_TloustkaEtaze231)
    Q_PROPERTY(int KategorieDreviny232 MEMBER m_KategorieDreviny232)
    Q_PROPERTY(int SouborPorostu233 MEMBER m_SouborPorostu233)
    Q_PROPERTY(int ZastoupeniEtaze234 MEMBER m_ZastoupeniEtaze234)
    Q_PROPERTY(int PrirustDreviny235 MEMBER m_PrirustDreviny235)
    Q_PROPERTY(int TezbaPorostu236 MEMBER m_TezbaPorostu236)
    Q_PROPERTY(int VychovaEtaze237 MEMBER m_VychovaEtaze237)
    Q_PROPERTY(int ZalesneniDreviny238 MEMBER m_ZalesneniDreviny238)
    Q_PROPERTY(int PasmoPorostu239 MEMBER m_PasmoPorostu239)
    Q_PROPERTY(int PlochaEtaze240 MEMBER m_PlochaEtaze240)
    Q_PROPERTY(int ZasobaDreviny241 MEMBER m_ZasobaDreviny241)
    Q_PROPERTY(int VekPorostu242 MEMBER m_VekPorostu242)
    Q_PROPERTY(int BonitaEtaze243 MEMBER m_BonitaEtaze243)
    Q_PROPERTY(int ZakmeneniDreviny244 MEMBER m_ZakmeneniDreviny244)
    Q_PROPERTY(int ObvodPorostu245 MEMBER m_ObvodPorostu245)
    Q_PROPERTY(int VyskaEtaze246 MEMBER m_VyskaEtaze246)
    Q_PROPERTY(int TloustkaDreviny247 MEMBER m_TloustkaDreviny247)
    Q_PROPERTY(int KategoriePorostu248 MEMBER m_KategoriePorostu248)
    Q_PROPERTY(int SouborEtaze249 MEMBER m_SouborEtaze249)
    Q_PROPERTY(int ZastoupeniDreviny250 MEMBER m_ZastoupeniDreviny250)
    Q_PROPERTY(int PrirustPorostu251 MEMBER m_PrirustPorostu251)
    Q_PROPERTY(int TezbaEtaze252 MEMBER m_TezbaEtaze252)
    Q_PROPERTY(int VychovaDreviny253 MEMBER m_VychovaDreviny253)
    Q_PROPERTY(int ZalesneniPorostu254 MEMBER m_ZalesneniPorostu254)
    Q_PROPERTY(int PasmoEtaze255 MEMBER m_PasmoEtaze255)
    Q_PROPERTY(int PlochaDreviny256 MEMBER m_PlochaDreviny256)
    Q_PROPERTY(int ZasobaPorostu257 MEMBER m_ZasobaPorostu257)
    Q_PROPERTY(int VekEtaze258 MEMBER m_VekEtaze258)
    Q_PROPERTY(int BonitaDreviny259 MEMBER m_BonitaDreviny259)
    Q_PROPERTY(int ZakmeneniPorostu260 MEMBER m_ZakmeneniPorostu260)
    Q_PROPERTY(int ObvodEtaze261 MEMBER m_ObvodEtaze261)
    Q_PROPERTY(int VyskaDreviny262 MEMBER m_VyskaDreviny262)
    Q_PROPERTY(int TloustkaPorostu263 MEMBER m_TloustkaPorostu263)
    Q_PROPERTY(int KategorieEtaze264 MEMBER m_KategorieEtaze264)
    Q_PROPERTY(int SouborDreviny265 MEMBER m_SouborDreviny265)
    Q_PROPERTY(int ZastoupeniPorostu266 MEMBER m_ZastoupeniPorostu266)
    Q_PROPERTY(int PrirustEtaze267 MEMBER m_PrirustEtaze267)
    Q_PROPERTY(int TezbaDreviny268 MEMBER m_TezbaDreviny268)
    Q_PROPERTY(int VychovaPorostu269 MEMBER m_VychovaPorostu269)
    Q_PROPERTY(int ZalesneniEtaze270 MEMBER m_ZalesneniEtaze270)
    Q_PROPERTY(int PasmoDreviny271 MEMBER m_PasmoDreviny271)
    Q_PROPERTY(int PlochaPorostu272 MEMBER m_PlochaPorostu272)
    Q_PROPERTY(int ZasobaEtaze273 MEMBER m_ZasobaEtaze273)
    Q_PROPERTY(int VekDreviny274 MEMBER m_VekDreviny274)
    Q_PROPERTY(int BonitaPorostu275 MEMBER m_BonitaPorostu275)
    Q_PROPERTY(int ZakmeneniEtaze276 MEMBER m_ZakmeneniEtaze276)
    Q_PROPERTY(int ObvodDreviny277 MEMBER m_ObvodDreviny277)
    Q_PROPERTY(int VyskaPorostu278 MEMBER m_VyskaPorostu278)
    Q_PROPERTY(int TloustkaEtaze279 MEMBER m_TloustkaEtaze279)
    Q_PROPERTY(int KategorieDreviny280 MEMBER m_KategorieDreviny280)
    Q_PROPERTY(int SouborPorostu281 MEMBER m_SouborPorostu281)
    Q_PROPERTY(int ZastoupeniEtaze282 MEMBER m_ZastoupeniEtaze282)
    Q_PROPERTY(int PrirustDreviny283 MEMBER m_PrirustDreviny283)
    Q_PROPERTY(int TezbaPorostu284 MEMBER m_TezbaPorostu284)
    Q_PROPERTY(int VychovaEtaze285 MEMBER m_VychovaEtaze285)
    Q_PROPERTY(int ZalesneniDreviny286 MEMBER m_ZalesneniDreviny286)
    Q_PROPERTY(int PasmoPorostu287 MEMBER m_PasmoPorostu287)
    Q_PROPERTY(int PlochaEtaze288 MEMBER m_PlochaEtaze288)
    Q_PROPERTY(int ZasobaDreviny289 MEMBER m_ZasobaDreviny289)
    Q_PROPERTY(int VekPorostu290 MEMBER m_VekPorostu290)
    Q_PROPERTY(int BonitaEtaze291 MEMBER m_BonitaEtaze291)
    Q_PROPERTY(int ZakmeneniDreviny292 MEMBER m_ZakmeneniDreviny292)
    Q_PROPERTY(int ObvodPorostu293 MEMBER m_ObvodPorostu293)
    Q_PROPERTY(int VyskaEtaze294 MEMBER m_VyskaEtaze294)
    Q_PROPERTY(int TloustkaDreviny295 MEMBER m_TloustkaDreviny295)
    Q_PROPERTY(int KategoriePorostu296 MEMBER m_KategoriePorostu296)
    Q_PROPERTY(int SouborEtaze297 MEMBER m_SouborEtaze297)
    Q_PROPERTY(int ZastoupeniDreviny298 MEMBER m_ZastoupeniDreviny298)
    Q_PROPERTY(int PrirustPorostu299 MEMBER m_PrirustPorostu299)
public:
    int m_PlochaEtaze000 = 0;
    int m_ZasobaDreviny001 = 7;
    int m_VekPorostu002 = 14;
    int m_BonitaEtaze003 = 21;
    int m_ZakmeneniDreviny004 = 28;
    int m_ObvodPorostu005 = 35;
    int m_VyskaEtaze006 = 42;
    int m_TloustkaDreviny007 = 49;
    int m_KategoriePorostu008 = 56;
    int m_SouborEtaze009 = 63;
    int m_ZastoupeniDreviny010 = 70;
    int m_PrirustPorostu011 = 77;
    int m_TezbaEtaze012 = 84;
    int m_VychovaDreviny013 = 91;
    int m_ZalesneniPorostu014 = 98;
    int m_PasmoEtaze015 = 105;
    int m_PlochaDreviny016 = 112;
    int m_ZasobaPorostu017 = 119;
    int m_VekEtaze018 = 126;
    int m_BonitaDreviny019 = 133;
    int m_ZakmeneniPorostu020 = 140;
    int m_ObvodEtaze021 = 147;
    int m_VyskaDreviny022 = 154;
    int m_TloustkaPorostu023 = 161;
    int m_KategorieEtaze024 = 168;
    int m_SouborDreviny025 = 175;
    int m_ZastoupeniPorostu026 = 182;
    int m_PrirustEtaze027 = 189;
    int m_TezbaDreviny028 = 196;
    int m_VychovaPorostu029 = 203;
    int m_ZalesneniEtaze030 = 210;
    int m_PasmoDreviny031 = 217;
    int m_PlochaPorostu032 = 224;
    int m_ZasobaEtaze033 = 231;
    int m_VekDreviny034 = 238;
    int m_BonitaPorostu035 = 245;
    int m_ZakmeneniEtaze036 = 252;
    int m_ObvodDreviny037 = 259;
    int m_VyskaPorostu038 = 266;
    int m_TloustkaEtaze039 = 273;
    int m_KategorieDreviny040 = 280;
    int m_SouborPorostu041 = 287;
    int m_ZastoupeniEtaze042 = 294;
    int m_PrirustDreviny043 = 301;
    int m_TezbaPorostu044 = 308;
    int m_VychovaEtaze045 = 315;
    int m_ZalesneniDreviny046 = 322;
    int m_PasmoPorostu047 = 329;
    int m_PlochaEtaze048 = 336;
    int m_ZasobaDreviny049 = 343;
    int m_VekPorostu050 = 350;
    int m_BonitaEtaze051 = 357;
    int m_ZakmeneniDreviny052 = 364;
    int m_ObvodPorostu053 = 371;
    int m_VyskaEtaze054 = 378;
    int m_TloustkaDreviny055 = 385;
    int m_KategoriePorostu056 = 392;
    int m_SouborEtaze057 = 399;
    int m_ZastoupeniDreviny058 = 406;
    int m_PrirustPorostu059 = 413;
    int m_TezbaEtaze060 = 420;
    int m_VychovaDreviny061 = 427;
    int m_ZalesneniPorostu062 = 434;
    int m_PasmoEtaze063 = 441;
    int m_PlochaDreviny064 = 448;
    int m_ZasobaPorostu065 = 455;
    int m_VekEtaze066 = 462;
    int m_BonitaDreviny067 = 469;
    int m_ZakmeneniPorostu068 = 476;
    int m_ObvodEtaze069 = 483;
    int m_VyskaDreviny070 = 490;
    int m_TloustkaPorostu071 = 497;
    int m_KategorieEtaze072 = 504;
    int m_SouborDreviny073 = 511;
    int m_ZastoupeniPorostu074 = 518;
    int m_PrirustEtaze075 = 525;
    int m_TezbaDreviny076 = 532;
    int m_VychovaPorostu077 = 539;
    int m_ZalesneniEtaze078 = 546;
    int m_PasmoDreviny079 = 553;
    int m_PlochaPorostu080 = 560;
    int m_ZasobaEtaze081 = 567;
    int m_VekDreviny082 = 574;
    int m_BonitaPorostu083 = 581;
    int m_ZakmeneniEtaze084 = 588;
    int m_ObvodDreviny085 = 595;
    int m_VyskaPorostu086 = 602;
    int m_TloustkaEtaze087 = 609;
    int m_KategorieDreviny088 = 616;
    int m_SouborPorostu089 = 623;
    int m_ZastoupeniEtaze090 = 630;
    int m_PrirustDreviny091 = 637;
    int m_TezbaPorostu092 = 644;
    int m_VychovaEtaze093 = 651;
    int m_ZalesneniDreviny094 = 658;
    int m_PasmoPorostu095 = 665;
    int m_PlochaEtaze096 = 672;
    int m_ZasobaDreviny097 = 679;
    int m_VekPorostu098 = 686;
    int m_BonitaEtaze099 = 693;
    int m_ZakmeneniDreviny100 = 700;
    int m_ObvodPorostu101 = 707;
    int m_VyskaEtaze102 = 714;
    int m_TloustkaDreviny103 = 721;
    int m_KategoriePorostu104 = 728;
    int m_SouborEtaze105 = 735;
    int m_ZastoupeniDreviny106 = 742;
    int m_PrirustPorostu107 = 749;
    int m_TezbaEtaze108 = 756;
    int m_VychovaDreviny109 = 763;
    int m_ZalesneniPorostu110 = 770;
    int m_PasmoEtaze111 = 777;
    int m_PlochaDreviny112 = 784;
    int m_ZasobaPorostu113 = 791;
    int m_VekEtaze114 = 798;
    int m_BonitaDreviny115 = 805;
    int m_ZakmeneniPorostu116 = 812;
    int m_ObvodEtaze117 = 819;
    int m_VyskaDreviny118 = 826;
    int m_TloustkaPorostu119 = 833;
    int m_KategorieEtaze120 = 840;
    int m_SouborDreviny121 = 847;
    int m_ZastoupeniPorostu122 = 854;
    int m_PrirustEtaze123 = 861;
    int m_TezbaDreviny124 = 868;
    int m_VychovaPorostu125 = 875;
    int m_ZalesneniEtaze126 = 882;
    int m_PasmoDreviny127 = 889;
    int m_PlochaPorostu128 = 896;
    int m_ZasobaEtaze129 = 903;
    int m_VekDreviny130 = 910;
    int m_BonitaPorostu131 = 917;
    int m_ZakmeneniEtaze132 = 924;
    int m_ObvodDreviny133 = 931;
    int m_VyskaPorostu134 = 938;
    int m_TloustkaEtaze135 = 945;
    int m_KategorieDreviny136 = 952;
    int m_SouborPorostu137 = 959;
    int m_ZastoupeniEtaze138 = 966;
    int m_PrirustDreviny139 = 973;
    int m_TezbaPorostu140 = 980;
    int m_VychovaEtaze141 = 987;
    int m_ZalesneniDreviny142 = 994;
    int m_PasmoPorostu143 = 1001;
    int m_PlochaEtaze144 = 1008;
    int m_ZasobaDreviny145 = 1015;
    int m_VekPorostu146 = 1022;
    int m_BonitaEtaze147 = 1029;
    int m_ZakmeneniDreviny148 = 1036;
    int m_ObvodPorostu149 = 1043;
    int m_VyskaEtaze150 = 1050;
    int m_TloustkaDreviny151 = 1057;
    int m_KategoriePorostu152 = 1064;
    int m_SouborEtaze153 = 1071;
    int m_ZastoupeniDreviny154 = 1078;
    int m_PrirustPorostu155 = 1085;
    int m_TezbaEtaze156 = 1092;
    int m_VychovaDreviny157 = 1099;
    int m_ZalesneniPorostu158 = 1106;
    int m_PasmoEtaze159 = 1113;
    int m_PlochaDreviny160 = 1120;
    int m_ZasobaPorostu161 = 1127;
    int m_VekEtaze162 = 1134;
    int m_BonitaDreviny163 = 1141;
    int m_ZakmeneniPorostu164 = 1148;
    int m_ObvodEtaze165 = 1155;
    int m_VyskaDreviny166 = 1162;
    int m_TloustkaPorostu167 = 1169;
    int m_KategorieEtaze168 = 1176;
    int m_SouborDreviny169 = 1183;
    int m_ZastoupeniPorostu170 = 1190;
    int m_PrirustEtaze171 = 1197;
    int m_TezbaDreviny172 = 1204;
    int m_VychovaPorostu173 = 1211;
    int m_ZalesneniEtaze174 = 1218;
    int m_PasmoDreviny175 = 1225;
    int m_PlochaPorostu176 = 1232;
    int m_ZasobaEtaze177 = 1239;
    int m_VekDreviny178 = 1246;
    int m_BonitaPorostu179 = 1253;
    int m_ZakmeneniEtaze180 = 1260;
    int m_ObvodDreviny181 = 1267;
    int m_VyskaPorostu182 = 1274;
    int m_TloustkaEtaze183 = 1281;
    int m_KategorieDreviny184 = 1288;
    int m_SouborPorostu185 = 1295;
    int m_ZastoupeniEtaze186 = 1302;
    int m_PrirustDreviny187 = 1309;
    int m_TezbaPorostu188 = 1316;
    int m_VychovaEtaze189 = 1323;
    int m_ZalesneniDreviny190 = 1330;
    int m_PasmoPorostu191 = 1337;
    int m_PlochaEtaze192 = 1344;
    int m_ZasobaDreviny193 = 1351;
    int m_VekPorostu194 = 1358;
    int m_BonitaEtaze195 = 1365;
    int m_ZakmeneniDreviny196 = 1372;
    int m_ObvodPorostu197 = 1379;
    int m_VyskaEtaze198 = 1386;
    int m_TloustkaDreviny199 = 1393;
    int m_KategoriePorostu200 = 1400;
    int m_SouborEtaze201 = 1407;
    int m_ZastoupeniDreviny202 = 1414;
    int m_PrirustPorostu203 = 1421;
    int m_TezbaEtaze204 = 1428;
    int m_VychovaDreviny205 = 1435;
    int m_ZalesneniPorostu206 = 1442;
    int m_PasmoEtaze207 = 1449;
    int m_PlochaDreviny208 = 1456;
    int m_ZasobaPorostu209 = 1463;
    int m_VekEtaze210 = 1470;
    int m_BonitaDreviny211 = 1477;
    int m_ZakmeneniPorostu212 = 1484;
    int m_ObvodEtaze213 = 1491;
    int m_VyskaDreviny214 = 1498;
    int m_TloustkaPorostu215 = 1505;
    int m_KategorieEtaze216 = 1512;
    int m_SouborDreviny217 = 1519;
    int m_ZastoupeniPorostu218 = 1526;
    int m_PrirustEtaze219 = 1533;
    int m_TezbaDreviny220 = 1540;
    int m_VychovaPorostu221 = 1547;
    int m_ZalesneniEtaze222 = 1554;
    int m_PasmoDreviny223 = 1561;
    int m_PlochaPorostu224 = 1568;
    int m_ZasobaEtaze225 = 1575;
    int m_VekDreviny226 = 1582;
    int m_BonitaPorostu227 = 1589;
    int m_ZakmeneniEtaze228 = 1596;
    int m_ObvodDreviny229 = 1603;
    int m_VyskaPorostu230 = 1610;
    int m_TloustkaEtaze231 = 1617;
    int m_KategorieDreviny232 = 1624;
    int m_SouborPorostu233 = 1631;
    int m_ZastoupeniEtaze234 = 1638;
    int m_PrirustDreviny235 = 1645;
    int m_TezbaPorostu236 = 1652;
    int m_VychovaEtaze237 = 1659;
    int m_ZalesneniDreviny238 = 1666;
    int m_PasmoPorostu239 = 1673;
    int m_PlochaEtaze240 = 1680;
    int m_ZasobaDreviny241 = 1687;
    int m_VekPorostu242 = 1694;
    int m_BonitaEtaze243 = 1701;
    int m_ZakmeneniDreviny244 = 1708;
    int m_ObvodPorostu245 = 1715;
    int m_VyskaEtaze246 = 1722;
    int m_TloustkaDreviny247 = 1729;
    int m_KategoriePorostu248 = 1736;
    int m_SouborEtaze249 = 1743;
    int m_ZastoupeniDreviny250 = 1750;
    int m_PrirustPorostu251 = 1757;
    int m_TezbaEtaze252 = 1764;
    int m_VychovaDreviny253 = 1771;
    int m_ZalesneniPorostu254 = 1778;
    int m_PasmoEtaze255 = 1785;
    int m_PlochaDreviny256 = 1792;
    int m_ZasobaPorostu257 = 1799;
    int m_VekEtaze258 = 1806;
    int m_BonitaDreviny259 = 1813;
    int m_ZakmeneniPorostu260 = 1820;
    int m_ObvodEtaze261 = 1827;
    int m_VyskaDreviny262 = 1834;
    int m_TloustkaPorostu263 = 1841;
    int m_KategorieEtaze264 = 1848;
    int m_SouborDreviny265 = 1855;
    int m_ZastoupeniPorostu266 = 1862;
    int m_PrirustEtaze267 = 1869;
    int m_TezbaDreviny268 = 1876;
    int m_VychovaPorostu269 = 1883;
    int m_ZalesneniEtaze270 = 1890;
    int m_PasmoDreviny271 = 1897;
    int m_PlochaPorostu272 = 1904;
    int m_ZasobaEtaze273 = 1911;
    int m_VekDreviny274 = 1918;
    int m_BonitaPorostu275 = 1925;
    int m_ZakmeneniEtaze276 = 1932;
    int m_ObvodDreviny277 = 1939;
    int m_VyskaPorostu278 = 1946;
    int m_TloustkaEtaze279 = 1953;
    int m_KategorieDreviny280 = 1960;
    int m_SouborPorostu281 = 1967;
    int m_ZastoupeniEtaze282 = 1974;
    int m_PrirustDreviny283 = 1981;
    int m_TezbaPorostu284 = 1988;
    int m_VychovaEtaze285 = 1995;
    int m_ZalesneniDreviny286 = 2002;
    int m_PasmoPorostu287 = 2009;
    int m_PlochaEtaze288 = 2016;
    int m_ZasobaDreviny289 = 2023;
    int m_VekPorostu290 = 2030;
    int m_BonitaEtaze291 = 2037;
    int m_ZakmeneniDreviny292 = 2044;
    int m_ObvodPorostu293 = 2051;
    int m_VyskaEtaze294 = 2058;
    int m_TloustkaDreviny295 = 2065;
    int m_KategoriePorostu296 = 2072;
    int m_SouborEtaze297 = 2079;
    int m_ZastoupeniDreviny298 = 2086;
    int m_PrirustPorostu299 = 2093;
};

namespace {

// The names as callers write them: the declared spelling with letter case changed.
const std::array<const char*, 300> kAskedNames = {
    "PlOcHaEtAzE000",
    "zAsObAdReViNy001",
    "VeKpOrOsTu002",
    "bOnItAeTaZe003",
    "ZaKmEnEnIdReViNy004",
    "oBvOdPoRoStU005",
    "VySkAeTaZe006",
    "tLoUsTkAdReViNy007",
    "KaTeGoRiEpOrOsTu008",
    "sOuBoReTaZe009",
    "ZaStOuPeNiDrEvInY010",
    "pRiRuStPoRoStU011",
    "TeZbAeTaZe012",
    "vYcHoVaDrEvInY013",
    "ZaLeSnEnIpOrOsTu014",
    "pAsMoEtAzE015",
    "PlOcHaDrEvInY016",
    "zAsObApOrOsTu017",
    "VeKeTaZe018",
    "bOnItAdReViNy019",
    "ZaKmEnEnIpOrOsTu020",
    "oBvOdEtAzE021",
    "VySkAdReViNy022",
    "tLoUsTkApOrOsTu023",
    "KaTeGoRiEeTaZe024",
    "sOuBoRdReViNy025",
    "ZaStOuPeNiPoRoStU026",
    "pRiRuStEtAzE027",
    "TeZbAdReViNy028",
    "vYcHoVaPoRoStU029",
    "ZaLeSnEnIeTaZe030",
    "pAsMoDrEvInY031",
    "PlOcHaPoRoStU032",
    "zAsObAeTaZe033",
    "VeKdReViNy034",
    "bOnItApOrOsTu035",
    "ZaKmEnEnIeTaZe036",
    "oBvOdDrEvInY037",
    "VySkApOrOsTu038",
    "tLoUsTkAeTaZe039",
    "KaTeGoRiEdReViNy040",
    "sOuBoRpOrOsTu041",
    "ZaStOuPeNiEtAzE042",
    "pRiRuStDrEvInY043",
    "TeZbApOrOsTu044",
    "vYcHoVaEtAzE045",
    "ZaLeSnEnIdReViNy046",
    "pAsMoPoRoStU047",
    "PlOcHaEtAzE048",
    "zAsObAdReViNy049",
    "VeKpOrOsTu050",
    "bOnItAeTaZe051",
    "ZaKmEnEnIdReViNy052",
    "oBvOdPoRoStU053",
    "VySkAeTaZe054",
    "tLoUsTkAdReViNy055",
    "KaTeGoRiEpOrOsTu056",
    "sOuBoReTaZe057",
    "ZaStOuPeNiDrEvInY058",
    "pRiRuStPoRoStU059",
    "TeZbAeTaZe060",
    "vYcHoVaDrEvInY061",
    "ZaLeSnEnIpOrOsTu062",
    "pAsMoEtAzE063",
    "PlOcHaDrEvInY064",
    "zAsObApOrOsTu065",
    "VeKeTaZe066",
    "bOnItAdReViNy067",
    "ZaKmEnEnIpOrOsTu068",
    "oBvOdEtAzE069",
    "VySkAdReViNy070",
    "tLoUsTkApOrOsTu071",
    "KaTeGoRiEeTaZe072",
    "sOuBoRdReViNy073",
    "ZaStOuPeNiPoRoStU074",
    "pRiRuStEtAzE075",
    "TeZbAdReViNy076",
    "vYcHoVaPoRoStU077",
    "ZaLeSnEnIeTaZe078",
    "pAsMoDrEvInY079",
    "PlOcHaPoRoStU080",
    "zAsObAeTaZe081",
    "VeKdReViNy082",
    "bOnItApOrOsTu083",
    "ZaKmEnEnIeTaZe084",
    "oBvOdDrEvInY085",
    "VySkApOrOsTu086",
    "tLoUsTkAeTaZe087",
    "KaTeGoRiEdReViNy088",
    "sOuBoRpOrOsTu089",
    "ZaStOuPeNiEtAzE090",
    "pRiRuStDrEvInY091",
    "TeZbApOrOsTu092",
    "vYcHoVaEtAzE093",
    "ZaLeSnEnIdReViNy094",
    "pAsMoPoRoStU095",
    "PlOcHaEtAzE096",
    "zAsObAdReViNy097",
    "VeKpOrOsTu098",
    "bOnItAeTaZe099",
    "ZaKmEnEnIdReViNy100",
    "oBvOdPoRoStU101",
    "VySkAeTaZe102",
    "tLoUsTkAdReViNy103",
    "KaTeGoRiEpOrOsTu104",
    "sOuBoReTaZe105",
    "ZaStOuPeNiDrEvInY106",
    "pRiRuStPoRoStU107",
    "TeZbAeTaZe108",
    "vYcHoVaDrEvInY109",
    "ZaLeSnEnIpOrOsTu110",
    "pAsMoEtAzE111",
    "PlOcHaDrEvInY112",
    "zAsObApOrOsTu113",
    "VeKeTaZe114",
    "bOnItAdReViNy115",
    "ZaKmEnEnIpOrOsTu116",
    "oBvOdEtAzE117",
    "VySkAdReViNy118",
    "tLoUsTkApOrOsTu119",
    "KaTeGoRiEeTaZe120",
    "sOuBoRdReViNy121",
    "ZaStOuPeNiPoRoStU122",
    "pRiRuStEtAzE123",
    "TeZbAdReViNy124",
    "vYcHoVaPoRoStU125",
    "ZaLeSnEnIeTaZe126",
    "pAsMoDrEvInY127",
    "PlOcHaPoRoStU128",
    "zAsObAeTaZe129",
    "VeKdReViNy130",
    "bOnItApOrOsTu131",
    "ZaKmEnEnIeTaZe132",
    "oBvOdDrEvInY133",
    "VySkApOrOsTu134",
    "tLoUsTkAeTaZe135",
    "KaTeGoRiEdReViNy136",
    "sOuBoRpOrOsTu137",
    "ZaStOuPeNiEtAzE138",
    "pRiRuStDrEvInY139",
    "TeZbApOrOsTu140",
    "vYcHoVaEtAzE141",
    "ZaLeSnEnIdReViNy142",
    "pAsMoPoRoStU143",
    "PlOcHaEtAzE144",
    "zAsObAdReViNy145",
    "VeKpOrOsTu146",
    "bOnItAeTaZe147",
    "ZaKmEnEnIdReViNy148",
    "oBvOdPoRoStU149",
    "VySkAeTaZe150",
    "tLoUsTkAdReViNy151",
    "KaTeGoRiEpOrOsTu152",
    "sOuBoReTaZe153",
    "ZaStOuPeNiDrEvInY154",
    "pRiRuStPoRoStU155",
    "TeZbAeTaZe156",
    "vYcHoVaDrEvInY157",
    "ZaLeSnEnIpOrOsTu158",
    "pAsMoEtAzE159",
    "PlOcHaDrEvInY160",
    "zAsObApOrOsTu161",
    "VeKeTaZe162",
    "bOnItAdReViNy163",
    "ZaKmEnEnIpOrOsTu164",
    "oBvOdEtAzE165",
    "VySkAdReViNy166",
    "tLoUsTkApOrOsTu167",
    "KaTeGoRiEeTaZe168",
    "sOuBoRdReViNy169",
    "ZaStOuPeNiPoRoStU170",
    "pRiRuStEtAzE171",
    "TeZbAdReViNy172",
    "vYcHoVaPoRoStU173",
    "ZaLeSnEnIeTaZe174",
    "pAsMoDrEvInY175",
    "PlOcHaPoRoStU176",
    "zAsObAeTaZe177",
    "VeKdReViNy178",
    "bOnItApOrOsTu179",
    "ZaKmEnEnIeTaZe180",
    "oBvOdDrEvInY181",
    "VySkApOrOsTu182",
    "tLoUsTkAeTaZe183",
    "KaTeGoRiEdReViNy184",
    "sOuBoRpOrOsTu185",
    "ZaStOuPeNiEtAzE186",
    "pRiRuStDrEvInY187",
    "TeZbApOrOsTu188",
    "vYcHoVaEtAzE189",
    "ZaLeSnEnIdReViNy190",
    "pAsMoPoRoStU191",
    "PlOcHaEtAzE192",
    "zAsObAdReViNy193",
    "VeKpOrOsTu194",
    "bOnItAeTaZe195",
    "ZaKmEnEnIdReViNy196",
    "oBvOdPoRoStU197",
    "VySkAeTaZe198",
    "tLoUsTkAdReViNy199",
    "KaTeGoRiEpOrOsTu200",
    "sOuBoReTaZe201",
    "ZaStOuPeNiDrEvInY202",
    "pRiRuStPoRoStU203",
    "TeZbAeTaZe204",
    "vYcHoVaDrEvInY205",
    "ZaLeSnEnIpOrOsTu206",
    "pAsMoEtAzE207",
    "PlOcHaDrEvInY208",
    "zAsObApOrOsTu209",
    "VeKeTaZe210",
    "bOnItAdReViNy211",
    "ZaKmEnEnIpOrOsTu212",
    "oBvOdEtAzE213",
    "VySkAdReViNy214",
    "tLoUsTkApOrOsTu215",
    "KaTeGoRiEeTaZe216",
    "sOuBoRdReViNy217",
    "ZaStOuPeNiPoRoStU218",
    "pRiRuStEtAzE219",
    "TeZbAdReViNy220",
    "vYcHoVaPoRoStU221",
    "ZaLeSnEnIeTaZe222",
    "pAsMoDrEvInY223",
    "PlOcHaPoRoStU224",
    "zAsObAeTaZe225",
    "VeKdReViNy226",
    "bOnItApOrOsTu227",
    "ZaKmEnEnIeTaZe228",
    "oBvOdDrEvInY229",
    "VySkApOrOsTu230",
    "tLoUsTkAeTaZe231",
    "KaTeGoRiEdReViNy232",
    "sOuBoRpOrOsTu233",
    "ZaStOuPeNiEtAzE234",
    "pRiRuStDrEvInY235",
    "TeZbApOrOsTu236",
    "vYcHoVaEtAzE237",
    "ZaLeSnEnIdReViNy238",
    "pAsMoPoRoStU239",
    "PlOcHaEtAzE240",
    "zAsObAdReViNy241",
    "VeKpOrOsTu242",
    "bOnItAeTaZe243",
    "ZaKmEnEnIdReViNy244",
    "oBvOdPoRoStU245",
    "VySkAeTaZe246",
    "tLoUsTkAdReViNy247",
    "KaTeGoRiEpOrOsTu248",
    "sOuBoReTaZe249",
    "ZaStOuPeNiDrEvInY250",
    "pRiRuStPoRoStU251",
    "TeZbAeTaZe252",
    "vYcHoVaDrEvInY253",
    "ZaLeSnEnIpOrOsTu254",
    "pAsMoEtAzE255",
    "PlOcHaDrEvInY256",
    "zAsObApOrOsTu257",
    "VeKeTaZe258",
    "bOnItAdReViNy259",
    "ZaKmEnEnIpOrOsTu260",
    "oBvOdEtAzE261",
    "VySkAdReViNy262",
    "tLoUsTkApOrOsTu263",
    "KaTeGoRiEeTaZe264",
    "sOuBoRdReViNy265",
    "ZaStOuPeNiPoRoStU266",
    "pRiRuStEtAzE267",
    "TeZbAdReViNy268",
    "vYcHoVaPoRoStU269",
    "ZaLeSnEnIeTaZe270",
    "pAsMoDrEvInY271",
    "PlOcHaPoRoStU272",
    "zAsObAeTaZe273",
    "VeKdReViNy274",
    "bOnItApOrOsTu275",
    "ZaKmEnEnIeTaZe276",
    "oBvOdDrEvInY277",
    "VySkApOrOsTu278",
    "tLoUsTkAeTaZe279",
    "KaTeGoRiEdReViNy280",
    "sOuBoRpOrOsTu281",
    "ZaStOuPeNiEtAzE282",
    "pRiRuStDrEvInY283",
    "TeZbApOrOsTu284",
    "vYcHoVaEtAzE285",
    "ZaLeSnEnIdReViNy286",
    "pAsMoPoRoStU287",
    "PlOcHaEtAzE288",
    "zAsObAdReViNy289",
    "VeKpOrOsTu290",
    "bOnItAeTaZe291",
    "ZaKmEnEnIdReViNy292",
    "oBvOdPoRoStU293",
    "VySkAeTaZe294",
    "tLoUsTkAdReViNy295",
    "KaTeGoRiEpOrOsTu296",
    "sOuBoReTaZe297",
    "ZaStOuPeNiDrEvInY298",
    "pRiRuStPoRoStU299",
};
const std::array<const char*, 300> kDeclaredNames = {
    "PlochaEtaze000",
    "ZasobaDreviny001",
    "VekPorostu002",
    "BonitaEtaze003",
    "ZakmeneniDreviny004",
    "ObvodPorostu005",
    "VyskaEtaze006",
    "TloustkaDreviny007",
    "KategoriePorostu008",
    "SouborEtaze009",
    "ZastoupeniDreviny010",
    "PrirustPorostu011",
    "TezbaEtaze012",
    "VychovaDreviny013",
    "ZalesneniPorostu014",
    "PasmoEtaze015",
    "PlochaDreviny016",
    "ZasobaPorostu017",
    "VekEtaze018",
    "BonitaDreviny019",
    "ZakmeneniPorostu020",
    "ObvodEtaze021",
    "VyskaDreviny022",
    "TloustkaPorostu023",
    "KategorieEtaze024",
    "SouborDreviny025",
    "ZastoupeniPorostu026",
    "PrirustEtaze027",
    "TezbaDreviny028",
    "VychovaPorostu029",
    "ZalesneniEtaze030",
    "PasmoDreviny031",
    "PlochaPorostu032",
    "ZasobaEtaze033",
    "VekDreviny034",
    "BonitaPorostu035",
    "ZakmeneniEtaze036",
    "ObvodDreviny037",
    "VyskaPorostu038",
    "TloustkaEtaze039",
    "KategorieDreviny040",
    "SouborPorostu041",
    "ZastoupeniEtaze042",
    "PrirustDreviny043",
    "TezbaPorostu044",
    "VychovaEtaze045",
    "ZalesneniDreviny046",
    "PasmoPorostu047",
    "PlochaEtaze048",
    "ZasobaDreviny049",
    "VekPorostu050",
    "BonitaEtaze051",
    "ZakmeneniDreviny052",
    "ObvodPorostu053",
    "VyskaEtaze054",
    "TloustkaDreviny055",
    "KategoriePorostu056",
    "SouborEtaze057",
    "ZastoupeniDreviny058",
    "PrirustPorostu059",
    "TezbaEtaze060",
    "VychovaDreviny061",
    "ZalesneniPorostu062",
    "PasmoEtaze063",
    "PlochaDreviny064",
    "ZasobaPorostu065",
    "VekEtaze066",
    "BonitaDreviny067",
    "ZakmeneniPorostu068",
    "ObvodEtaze069",
    "VyskaDreviny070",
    "TloustkaPorostu071",
    "KategorieEtaze072",
    "SouborDreviny073",
    "ZastoupeniPorostu074",
    "PrirustEtaze075",
    "TezbaDreviny076",
    "VychovaPorostu077",
    "ZalesneniEtaze078",
    "PasmoDreviny079",
    "PlochaPorostu080",
    "ZasobaEtaze081",
    "VekDreviny082",
    "BonitaPorostu083",
    "ZakmeneniEtaze084",
    "ObvodDreviny085",
    "VyskaPorostu086",
    "TloustkaEtaze087",
    "KategorieDreviny088",
    "SouborPorostu089",
    "ZastoupeniEtaze090",
    "PrirustDreviny091",
    "TezbaPorostu092",
    "VychovaEtaze093",
    "ZalesneniDreviny094",
    "PasmoPorostu095",
    "PlochaEtaze096",
    "ZasobaDreviny097",
    "VekPorostu098",
    "BonitaEtaze099",
    "ZakmeneniDreviny100",
    "ObvodPorostu101",
    "VyskaEtaze102",
    "TloustkaDreviny103",
    "KategoriePorostu104",
    "SouborEtaze105",
    "ZastoupeniDreviny106",
    "PrirustPorostu107",
    "TezbaEtaze108",
    "VychovaDreviny109",
    "ZalesneniPorostu110",
    "PasmoEtaze111",
    "PlochaDreviny112",
    "ZasobaPorostu113",
    "VekEtaze114",
    "BonitaDreviny115",
    "ZakmeneniPorostu116",
    "ObvodEtaze117",
    "VyskaDreviny118",
    "TloustkaPorostu119",
    "KategorieEtaze120",
    "SouborDreviny121",
    "ZastoupeniPorostu122",
    "PrirustEtaze123",
    "TezbaDreviny124",
    "VychovaPorostu125",
    "ZalesneniEtaze126",
    "PasmoDreviny127",
    "PlochaPorostu128",
    "ZasobaEtaze129",
    "VekDreviny130",
    "BonitaPorostu131",
    "ZakmeneniEtaze132",
    "ObvodDreviny133",
    "VyskaPorostu134",
    "TloustkaEtaze135",
    "KategorieDreviny136",
    "SouborPorostu137",
    "ZastoupeniEtaze138",
    "PrirustDreviny139",
    "TezbaPorostu140",
    "VychovaEtaze141",
    "ZalesneniDreviny142",
    "PasmoPorostu143",
    "PlochaEtaze144",
    "ZasobaDreviny145",
    "VekPorostu146",
    "BonitaEtaze147",
    "ZakmeneniDreviny148",
    "ObvodPorostu149",
    "VyskaEtaze150",
    "TloustkaDreviny151",
    "KategoriePorostu152",
    "SouborEtaze153",
    "ZastoupeniDreviny154",
    "PrirustPorostu155",
    "TezbaEtaze156",
    "VychovaDreviny157",
    "ZalesneniPorostu158",
    "PasmoEtaze159",
    "PlochaDreviny160",
    "ZasobaPorostu161",
    "VekEtaze162",
    "BonitaDreviny163",
    "ZakmeneniPorostu164",
    "ObvodEtaze165",
    "VyskaDreviny166",
    "TloustkaPorostu167",
    "KategorieEtaze168",
    "SouborDreviny169",
    "ZastoupeniPorostu170",
    "PrirustEtaze171",
    "TezbaDreviny172",
    "VychovaPorostu173",
    "ZalesneniEtaze174",
    "PasmoDreviny175",
    "PlochaPorostu176",
    "ZasobaEtaze177",
    "VekDreviny178",
    "BonitaPorostu179",
    "ZakmeneniEtaze180",
    "ObvodDreviny181",
    "VyskaPorostu182",
    "TloustkaEtaze183",
    "KategorieDreviny184",
    "SouborPorostu185",
    "ZastoupeniEtaze186",
    "PrirustDreviny187",
    "TezbaPorostu188",
    "VychovaEtaze189",
    "ZalesneniDreviny190",
    "PasmoPorostu191",
    "PlochaEtaze192",
    "ZasobaDreviny193",
    "VekPorostu194",
    "BonitaEtaze195",
    "ZakmeneniDreviny196",
    "ObvodPorostu197",
    "VyskaEtaze198",
    "TloustkaDreviny199",
    "KategoriePorostu200",
    "SouborEtaze201",
    "ZastoupeniDreviny202",
    "PrirustPorostu203",
    "TezbaEtaze204",
    "VychovaDreviny205",
    "ZalesneniPorostu206",
    "PasmoEtaze207",
    "PlochaDreviny208",
    "ZasobaPorostu209",
    "VekEtaze210",
    "BonitaDreviny211",
    "ZakmeneniPorostu212",
    "ObvodEtaze213",
    "VyskaDreviny214",
    "TloustkaPorostu215",
    "KategorieEtaze216",
    "SouborDreviny217",
    "ZastoupeniPorostu218",
    "PrirustEtaze219",
    "TezbaDreviny220",
    "VychovaPorostu221",
    "ZalesneniEtaze222",
    "PasmoDreviny223",
    "PlochaPorostu224",
    "ZasobaEtaze225",
    "VekDreviny226",
    "BonitaPorostu227",
    "ZakmeneniEtaze228",
    "ObvodDreviny229",
    "VyskaPorostu230",
    "TloustkaEtaze231",
    "KategorieDreviny232",
    "SouborPorostu233",
    "ZastoupeniEtaze234",
    "PrirustDreviny235",
    "TezbaPorostu236",
    "VychovaEtaze237",
    "ZalesneniDreviny238",
    "PasmoPorostu239",
    "PlochaEtaze240",
    "ZasobaDreviny241",
    "VekPorostu242",
    "BonitaEtaze243",
    "ZakmeneniDreviny244",
    "ObvodPorostu245",
    "VyskaEtaze246",
    "TloustkaDreviny247",
    "KategoriePorostu248",
    "SouborEtaze249",
    "ZastoupeniDreviny250",
    "PrirustPorostu251",
    "TezbaEtaze252",
    "VychovaDreviny253",
    "ZalesneniPorostu254",
    "PasmoEtaze255",
    "PlochaDreviny256",
    "ZasobaPorostu257",
    "VekEtaze258",
    "BonitaDreviny259",
    "ZakmeneniPorostu260",
    "ObvodEtaze261",
    "VyskaDreviny262",
    "TloustkaPorostu263",
    "KategorieEtaze264",
    "SouborDreviny265",
    "ZastoupeniPorostu266",
    "PrirustEtaze267",
    "TezbaDreviny268",
    "VychovaPorostu269",
    "ZalesneniEtaze270",
    "PasmoDreviny271",
    "PlochaPorostu272",
    "ZasobaEtaze273",
    "VekDreviny274",
    "BonitaPorostu275",
    "ZakmeneniEtaze276",
    "ObvodDreviny277",
    "VyskaPorostu278",
    "TloustkaEtaze279",
    "KategorieDreviny280",
    "SouborPorostu281",
    "ZastoupeniEtaze282",
    "PrirustDreviny283",
    "TezbaPorostu284",
    "VychovaEtaze285",
    "ZalesneniDreviny286",
    "PasmoPorostu287",
    "PlochaEtaze288",
    "ZasobaDreviny289",
    "VekPorostu290",
    "BonitaEtaze291",
    "ZakmeneniDreviny292",
    "ObvodPorostu293",
    "VyskaEtaze294",
    "TloustkaDreviny295",
    "KategoriePorostu296",
    "SouborEtaze297",
    "ZastoupeniDreviny298",
    "PrirustPorostu299",
};

// Direct member reads, for the peer.
const std::array<int32_t TWide::*, 300> kMembers = {
    &TWide::PlochaEtaze000,
    &TWide::ZasobaDreviny001,
    &TWide::VekPorostu002,
    &TWide::BonitaEtaze003,
    &TWide::ZakmeneniDreviny004,
    &TWide::ObvodPorostu005,
    &TWide::VyskaEtaze006,
    &TWide::TloustkaDreviny007,
    &TWide::KategoriePorostu008,
    &TWide::SouborEtaze009,
    &TWide::ZastoupeniDreviny010,
    &TWide::PrirustPorostu011,
    &TWide::TezbaEtaze012,
    &TWide::VychovaDreviny013,
    &TWide::ZalesneniPorostu014,
    &TWide::PasmoEtaze015,
    &TWide::PlochaDreviny016,
    &TWide::ZasobaPorostu017,
    &TWide::VekEtaze018,
    &TWide::BonitaDreviny019,
    &TWide::ZakmeneniPorostu020,
    &TWide::ObvodEtaze021,
    &TWide::VyskaDreviny022,
    &TWide::TloustkaPorostu023,
    &TWide::KategorieEtaze024,
    &TWide::SouborDreviny025,
    &TWide::ZastoupeniPorostu026,
    &TWide::PrirustEtaze027,
    &TWide::TezbaDreviny028,
    &TWide::VychovaPorostu029,
    &TWide::ZalesneniEtaze030,
    &TWide::PasmoDreviny031,
    &TWide::PlochaPorostu032,
    &TWide::ZasobaEtaze033,
    &TWide::VekDreviny034,
    &TWide::BonitaPorostu035,
    &TWide::ZakmeneniEtaze036,
    &TWide::ObvodDreviny037,
    &TWide::VyskaPorostu038,
    &TWide::TloustkaEtaze039,
    &TWide::KategorieDreviny040,
    &TWide::SouborPorostu041,
    &TWide::ZastoupeniEtaze042,
    &TWide::PrirustDreviny043,
    &TWide::TezbaPorostu044,
    &TWide::VychovaEtaze045,
    &TWide::ZalesneniDreviny046,
    &TWide::PasmoPorostu047,
    &TWide::PlochaEtaze048,
    &TWide::ZasobaDreviny049,
    &TWide::VekPorostu050,
    &TWide::BonitaEtaze051,
    &TWide::ZakmeneniDreviny052,
    &TWide::ObvodPorostu053,
    &TWide::VyskaEtaze054,
    &TWide::TloustkaDreviny055,
    &TWide::KategoriePorostu056,
    &TWide::SouborEtaze057,
    &TWide::ZastoupeniDreviny058,
    &TWide::PrirustPorostu059,
    &TWide::TezbaEtaze060,
    &TWide::VychovaDreviny061,
    &TWide::ZalesneniPorostu062,
    &TWide::PasmoEtaze063,
    &TWide::PlochaDreviny064,
    &TWide::ZasobaPorostu065,
    &TWide::VekEtaze066,
    &TWide::BonitaDreviny067,
    &TWide::ZakmeneniPorostu068,
    &TWide::ObvodEtaze069,
    &TWide::VyskaDreviny070,
    &TWide::TloustkaPorostu071,
    &TWide::KategorieEtaze072,
    &TWide::SouborDreviny073,
    &TWide::ZastoupeniPorostu074,
    &TWide::PrirustEtaze075,
    &TWide::TezbaDreviny076,
    &TWide::VychovaPorostu077,
    &TWide::ZalesneniEtaze078,
    &TWide::PasmoDreviny079,
    &TWide::PlochaPorostu080,
    &TWide::ZasobaEtaze081,
    &TWide::VekDreviny082,
    &TWide::BonitaPorostu083,
    &TWide::ZakmeneniEtaze084,
    &TWide::ObvodDreviny085,
    &TWide::VyskaPorostu086,
    &TWide::TloustkaEtaze087,
    &TWide::KategorieDreviny088,
    &TWide::SouborPorostu089,
    &TWide::ZastoupeniEtaze090,
    &TWide::PrirustDreviny091,
    &TWide::TezbaPorostu092,
    &TWide::VychovaEtaze093,
    &TWide::ZalesneniDreviny094,
    &TWide::PasmoPorostu095,
    &TWide::PlochaEtaze096,
    &TWide::ZasobaDreviny097,
    &TWide::VekPorostu098,
    &TWide::BonitaEtaze099,
    &TWide::ZakmeneniDreviny100,
    &TWide::ObvodPorostu101,
    &TWide::VyskaEtaze102,
    &TWide::TloustkaDreviny103,
    &TWide::KategoriePorostu104,
    &TWide::SouborEtaze105,
    &TWide::ZastoupeniDreviny106,
    &TWide::PrirustPorostu107,
    &TWide::TezbaEtaze108,
    &TWide::VychovaDreviny109,
    &TWide::ZalesneniPorostu110,
    &TWide::PasmoEtaze111,
    &TWide::PlochaDreviny112,
    &TWide::ZasobaPorostu113,
    &TWide::VekEtaze114,
    &TWide::BonitaDreviny115,
    &TWide::ZakmeneniPorostu116,
    &TWide::ObvodEtaze117,
    &TWide::VyskaDreviny118,
    &TWide::TloustkaPorostu119,
    &TWide::KategorieEtaze120,
    &TWide::SouborDreviny121,
    &TWide::ZastoupeniPorostu122,
    &TWide::PrirustEtaze123,
    &TWide::TezbaDreviny124,
    &TWide::VychovaPorostu125,
    &TWide::ZalesneniEtaze126,
    &TWide::PasmoDreviny127,
    &TWide::PlochaPorostu128,
    &TWide::ZasobaEtaze129,
    &TWide::VekDreviny130,
    &TWide::BonitaPorostu131,
    &TWide::ZakmeneniEtaze132,
    &TWide::ObvodDreviny133,
    &TWide::VyskaPorostu134,
    &TWide::TloustkaEtaze135,
    &TWide::KategorieDreviny136,
    &TWide::SouborPorostu137,
    &TWide::ZastoupeniEtaze138,
    &TWide::PrirustDreviny139,
    &TWide::TezbaPorostu140,
    &TWide::VychovaEtaze141,
    &TWide::ZalesneniDreviny142,
    &TWide::PasmoPorostu143,
    &TWide::PlochaEtaze144,
    &TWide::ZasobaDreviny145,
    &TWide::VekPorostu146,
    &TWide::BonitaEtaze147,
    &TWide::ZakmeneniDreviny148,
    &TWide::ObvodPorostu149,
    &TWide::VyskaEtaze150,
    &TWide::TloustkaDreviny151,
    &TWide::KategoriePorostu152,
    &TWide::SouborEtaze153,
    &TWide::ZastoupeniDreviny154,
    &TWide::PrirustPorostu155,
    &TWide::TezbaEtaze156,
    &TWide::VychovaDreviny157,
    &TWide::ZalesneniPorostu158,
    &TWide::PasmoEtaze159,
    &TWide::PlochaDreviny160,
    &TWide::ZasobaPorostu161,
    &TWide::VekEtaze162,
    &TWide::BonitaDreviny163,
    &TWide::ZakmeneniPorostu164,
    &TWide::ObvodEtaze165,
    &TWide::VyskaDreviny166,
    &TWide::TloustkaPorostu167,
    &TWide::KategorieEtaze168,
    &TWide::SouborDreviny169,
    &TWide::ZastoupeniPorostu170,
    &TWide::PrirustEtaze171,
    &TWide::TezbaDreviny172,
    &TWide::VychovaPorostu173,
    &TWide::ZalesneniEtaze174,
    &TWide::PasmoDreviny175,
    &TWide::PlochaPorostu176,
    &TWide::ZasobaEtaze177,
    &TWide::VekDreviny178,
    &TWide::BonitaPorostu179,
    &TWide::ZakmeneniEtaze180,
    &TWide::ObvodDreviny181,
    &TWide::VyskaPorostu182,
    &TWide::TloustkaEtaze183,
    &TWide::KategorieDreviny184,
    &TWide::SouborPorostu185,
    &TWide::ZastoupeniEtaze186,
    &TWide::PrirustDreviny187,
    &TWide::TezbaPorostu188,
    &TWide::VychovaEtaze189,
    &TWide::ZalesneniDreviny190,
    &TWide::PasmoPorostu191,
    &TWide::PlochaEtaze192,
    &TWide::ZasobaDreviny193,
    &TWide::VekPorostu194,
    &TWide::BonitaEtaze195,
    &TWide::ZakmeneniDreviny196,
    &TWide::ObvodPorostu197,
    &TWide::VyskaEtaze198,
    &TWide::TloustkaDreviny199,
    &TWide::KategoriePorostu200,
    &TWide::SouborEtaze201,
    &TWide::ZastoupeniDreviny202,
    &TWide::PrirustPorostu203,
    &TWide::TezbaEtaze204,
    &TWide::VychovaDreviny205,
    &TWide::ZalesneniPorostu206,
    &TWide::PasmoEtaze207,
    &TWide::PlochaDreviny208,
    &TWide::ZasobaPorostu209,
    &TWide::VekEtaze210,
    &TWide::BonitaDreviny211,
    &TWide::ZakmeneniPorostu212,
    &TWide::ObvodEtaze213,
    &TWide::VyskaDreviny214,
    &TWide::TloustkaPorostu215,
    &TWide::KategorieEtaze216,
    &TWide::SouborDreviny217,
    &TWide::ZastoupeniPorostu218,
    &TWide::PrirustEtaze219,
    &TWide::TezbaDreviny220,
    &TWide::VychovaPorostu221,
    &TWide::ZalesneniEtaze222,
    &TWide::PasmoDreviny223,
    &TWide::PlochaPorostu224,
    &TWide::ZasobaEtaze225,
    &TWide::VekDreviny226,
    &TWide::BonitaPorostu227,
    &TWide::ZakmeneniEtaze228,
    &TWide::ObvodDreviny229,
    &TWide::VyskaPorostu230,
    &TWide::TloustkaEtaze231,
    &TWide::KategorieDreviny232,
    &TWide::SouborPorostu233,
    &TWide::ZastoupeniEtaze234,
    &TWide::PrirustDreviny235,
    &TWide::TezbaPorostu236,
    &TWide::VychovaEtaze237,
    &TWide::ZalesneniDreviny238,
    &TWide::PasmoPorostu239,
    &TWide::PlochaEtaze240,
    &TWide::ZasobaDreviny241,
    &TWide::VekPorostu242,
    &TWide::BonitaEtaze243,
    &TWide::ZakmeneniDreviny244,
    &TWide::ObvodPorostu245,
    &TWide::VyskaEtaze246,
    &TWide::TloustkaDreviny247,
    &TWide::KategoriePorostu248,
    &TWide::SouborEtaze249,
    &TWide::ZastoupeniDreviny250,
    &TWide::PrirustPorostu251,
    &TWide::TezbaEtaze252,
    &TWide::VychovaDreviny253,
    &TWide::ZalesneniPorostu254,
    &TWide::PasmoEtaze255,
    &TWide::PlochaDreviny256,
    &TWide::ZasobaPorostu257,
    &TWide::VekEtaze258,
    &TWide::BonitaDreviny259,
    &TWide::ZakmeneniPorostu260,
    &TWide::ObvodEtaze261,
    &TWide::VyskaDreviny262,
    &TWide::TloustkaPorostu263,
    &TWide::KategorieEtaze264,
    &TWide::SouborDreviny265,
    &TWide::ZastoupeniPorostu266,
    &TWide::PrirustEtaze267,
    &TWide::TezbaDreviny268,
    &TWide::VychovaPorostu269,
    &TWide::ZalesneniEtaze270,
    &TWide::PasmoDreviny271,
    &TWide::PlochaPorostu272,
    &TWide::ZasobaEtaze273,
    &TWide::VekDreviny274,
    &TWide::BonitaPorostu275,
    &TWide::ZakmeneniEtaze276,
    &TWide::ObvodDreviny277,
    &TWide::VyskaPorostu278,
    &TWide::TloustkaEtaze279,
    &TWide::KategorieDreviny280,
    &TWide::SouborPorostu281,
    &TWide::ZastoupeniEtaze282,
    &TWide::PrirustDreviny283,
    &TWide::TezbaPorostu284,
    &TWide::VychovaEtaze285,
    &TWide::ZalesneniDreviny286,
    &TWide::PasmoPorostu287,
    &TWide::PlochaEtaze288,
    &TWide::ZasobaDreviny289,
    &TWide::VekPorostu290,
    &TWide::BonitaEtaze291,
    &TWide::ZakmeneniDreviny292,
    &TWide::ObvodPorostu293,
    &TWide::VyskaEtaze294,
    &TWide::TloustkaDreviny295,
    &TWide::KategoriePorostu296,
    &TWide::SouborEtaze297,
    &TWide::ZastoupeniDreviny298,
    &TWide::PrirustPorostu299,
};

void BM_GetPropValueByName(benchmark::State& state)
{
    TWide object;
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = lhp::U_props::GetPropValueByName(&object, kAskedNames[i]);
        benchmark::DoNotOptimize(text);
        i = i == 299 ? 0 : i + 1;
    }
}
BENCHMARK(BM_GetPropValueByName);

void BM_DirectMemberToChars(benchmark::State& state)
{
    TWide object;
    std::size_t i = 0;
    for (auto _ : state) {
        char buf[16];
        const int32_t value = object.*kMembers[i];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        std::string text(buf, r.ptr);
        benchmark::DoNotOptimize(text);
        i = i == 299 ? 0 : i + 1;
    }
}
BENCHMARK(BM_DirectMemberToChars);

void BM_QtPropertyToString(benchmark::State& state)
{
    QtWide object;
    std::size_t i = 0;
    for (auto _ : state) {
        QString text = object.property(kDeclaredNames[i]).toString();
        benchmark::DoNotOptimize(text);
        i = i == 299 ? 0 : i + 1;
    }
}
BENCHMARK(BM_QtPropertyToString);

} // namespace

#include "props_bench.moc"
