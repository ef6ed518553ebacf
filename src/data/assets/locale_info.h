#pragma once

#include "core/prelude.h"
#include "data/assets/language.h"

#include <map>

namespace ZANTO {

/// The two-letter codes of ISO 639-1.
ENGINE_ENUM(LOCAL_DEVICE_LANGUAGE, ab, aa, af, ak, sq, am, ar, an, hy, as, av, ae, ay, az, bm, ba, eu, be, bn, bh, bi,
            bs, br, bg, my, ca, ch, ce, ny, zh, cv, kw, co, cr, hr, cs, da, dv, nl, dz, en, eo, et, ee, fo, fj, fi, fr,
            ff, gl, ka, de, el, gn, gu, ht, ha, he, hz, hi, ho, hu, ia, id, ie, ga, ig, ik, io, is, it, iu, ja, jv, kl,
            kn, ks, kk, km, ki, rw, ky, kv, kg, ko, ku, kj, la, lb, lg, li, ln, lo, lt, lu, lv, gv, mk, mg, ms, ml, mt,
            mi, mr, mh, mn, na, nv, nd, ne, ng, nb, nn, no, ii, nr, oc, oj, cu, om, or_, os, pa, pi, fa, pl, ps, pt, qu,
            rm, rn, ro, ru, sa, sc, sd, se, sm, sg, sr, gd, sn, si, sk, sl, so, st, es, su, sw, ss, sv, ta, te, tg, th,
            ti, bo, tk, tl, tn, to, tr, ts, tt, tw, ty, ug, uk, ur, uz, ve, vi, vo, wa, cy, wo, fy, xh, yi, yo, za, zu);

struct ContryData {
    LOCAL_DEVICE_LANGUAGE deviceLanguageCode;
    LOCAL_ZANTO_LANGUAGE zantoLanguageCode;
};

/// Which of the game's languages a device's language leads to.
class zqLocaleInfo {
public:
    static void InitLocaleData();

    /// An empty code counts as Korean and an unknown one as English. Nothing before InitLocaleData.
    static std::optional<ContryData> GetContryData(std::string_view languageString);
    /// For the language that the device reported.
    static std::optional<ContryData> GetContryData();

    /// "ko" or "en", for the servers and for the names of bundles.
    static std::string GetLanguageString(LOCAL_ZANTO_LANGUAGE localZantoLanguage);

private:
    static inline Global<std::map<LOCAL_DEVICE_LANGUAGE, ContryData>> contryData;
};

/// Each language's name in that language, by LOCAL_ZANTO_LANGUAGE.
struct LOCAL_LANGUAGE_TEXT {
    static constexpr std::array TEXT{"한국어", "ENGLISH"};
};

} // namespace ZANTO

using ZANTO::zqLocaleInfo;

/// The languages of the community page.
struct GLinkLanguage {
    static constexpr char KOREAN[] = "ko";
    static constexpr char ENGLISH[] = "en";
    static constexpr char JAPANESE[] = "ja";
    static constexpr char CHINESE_SIMPLIFIED[] = "zh_CN";
    static constexpr char CHINESE_TRADITIONAL[] = "zh_TW";
    static constexpr char THAI[] = "th";
    static constexpr char SPANISH[] = "es";
    static constexpr char GERMAN[] = "de";
    static constexpr char FRENCH[] = "fr";
    static constexpr char RUSSIAN[] = "ru";
    static constexpr char INDONESIAN[] = "id";
    static constexpr char VIETNAMESE[] = "vi";
    static constexpr char ITALIAN[] = "it";
    static constexpr char PORTUGUESE[] = "pt";
    static constexpr char TURKISH[] = "tr";
};
