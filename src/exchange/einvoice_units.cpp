/*
 * Turns a Danish unit text into its e-invoice code and back by scanning one constant table from
 * the top, so the first pair that matches decides. Both directions hand an unmatched input back
 * unchanged instead of reporting a failure. No text and no code stands in two pairs, so a text
 * from the table survives the trip to a code and back. EnhedsTekster reads the same table, so each
 * text it lists has a code.
 */
#include "exchange/einvoice_units.h"

#include <iterator>

namespace kvist {

namespace {

struct EnhedsPar {
    const char16_t* enhed;
    const char16_t* kode;
};

constexpr EnhedsPar kEnhedsPar[] = {
    {u"batch", u"5B"},
    {u"bdt.", u"BE"},
    {u"blok", u"D64"},
    {u"byte", u"AD"},
    {u"cl", u"CL"},
    {u"cm", u"CMT"},
    {u"container", u"CH"},
    {u"cylinder", u"CY"},
    {u"dag", u"DAY"},
    {u"dl", u"DLT"},
    {u"dm", u"DMT"},
    {u"dåse", u"CA"},
    {u"fl.", u"BO"},
    {u"g", u"GRM"},
    {u"gensidigt definieret", u"ZZ"},
    {u"hektar", u"HAR"},
    {u"hg", u"HGM"},
    {u"hylde pakke", u"SP"},
    {u"karton", u"CT"},
    {u"Kb", u"2P"},
    {u"kg", u"KGM"},
    {u"km", u"KTM"},
    {u"kolli", u"BL"},
    {u"konservesdåse", u"TN"},
    {u"kort", u"CG"},
    {u"ks.", u"BX"},
    {u"kurv", u"BK"},
    {u"KW", u"KWT"},
    {u"linjer", u"N2"},
    {u"liter", u"LTR"},
    {u"løbende meter", u"LM"},
    {u"m²", u"MTK"},
    {u"m³", u"MTQ"},
    {u"Mb", u"4L"},
    {u"md.", u"MON"},
    {u"meter", u"MTR"},
    {u"mg", u"MGM"},
    {u"minut", u"MIN"},
    {u"ml", u"MLT"},
    {u"mm", u"MMT"},
    {u"MW", u"MAW"},
    {u"opkald", u"C0"},
    {u"overtids time", u"OT"},
    {u"palle", u"PF"},
    {u"par", u"PR"},
    {u"parti", u"SE"},
    {u"pk.", u"PK"},
    {u"rl.", u"RO"},
    {u"rør", u"TU"},
    {u"sats", u"A9"},
    {u"sekund", u"D62"},
    {u"side", u"ZP"},
    {u"stk.", u"EA"},
    {u"sæk", u"SA"},
    {u"taske", u"BG"},
    {u"timer", u"HUR"},
    {u"tommer", u"INH"},
    {u"ton", u"TNE"},
    {u"tønde", u"DR"},
    {u"uge", u"WEE"},
    {u"år", u"ANN"},
};
// A pair added or removed stops the build until this count is changed with it.
static_assert(std::size(kEnhedsPar) == 61);

} // namespace

QString UnitNameToUneceCode(const QString& enhed) {
    for (const EnhedsPar& p : kEnhedsPar)
        if (enhed == QStringView(p.enhed)) return QString::fromUtf16(p.kode);
    // The result alone does not tell a match from a miss: "KGM" is no unit text of the table, so
    // it comes back as "KGM".
    return enhed;
}

QString UneceCodeToUnitName(const QString& kode) {
    for (const EnhedsPar& p : kEnhedsPar)
        if (kode == QStringView(p.kode)) return QString::fromUtf16(p.enhed);
    return kode;
}

QStringList EnhedsTekster() {
    QStringList ud;
    for (const EnhedsPar& p : kEnhedsPar)
        ud << QString::fromUtf16(p.enhed);
    return ud;
}

} // namespace kvist
