/*
 * Supplies the field tables behind the search-field dialog and turns the ticked entries of a tab
 * into a bit mask. Each table pairs a record's field number with its caption, while the ticks in
 * TSoegeVilkaar are kept by position in that table. The constructor sizes the ticks from the
 * tables, and Feltmaske later walks both side by side to translate positions into field numbers.
 */
#include "shell/search_fields.h"

#include "foundation/calendar.h"

namespace kvist {

namespace {

std::vector<TSoegefelt> felter(std::initializer_list<std::pair<int, const char*>> liste) {
    std::vector<TSoegefelt> ud;
    ud.reserve(liste.size());
    for (const auto& [nr, tekst] : liste)
        ud.push_back({nr, QString::fromUtf8(tekst)});
    return ud;
}

} // namespace

QString SoegeFaneTitel(int fane) {
    // Positions follow enum SoegeFane, so a new tab needs its title here and its list in
    // SoegeFelter at the same position.
    static const char* const titler[AntalSoegeFaner] = {"Bilag - Header", "Bilag - Linjer", "Kartotek",
                                                        "Varer",          "Sager",          "Aktiviteter"};
    return fane >= 0 && fane < AntalSoegeFaner ? QString::fromUtf8(titler[fane]) : QString();
}

// The position in a list is not the field number: on the header tab position 1 is field 7,
// "Betalings-ID". The lists are built on the first call and live until the program ends, so
// callers may keep the reference. A field number must stay within 0 to 63 to fit the mask; the
// highest here is 30.
const std::vector<TSoegefelt>& SoegeFelter(int fane) {
    static const std::array<std::vector<TSoegefelt>, AntalSoegeFaner> alle = {
        felter({{0, "Adresse"},
                {7, "Betalings-ID"},
                {4, "Brugerfelt1"},
                {5, "Brugerfelt2"},
                {9, "Brugerfelt3"},
                {10, "Brugerfelt4"},
                {11, "Brugerfelt5"},
                {12, "Brugerfelt6"},
                {8, "Konto-/kred.nr."},
                {6, "Kortart"},
                {1, "Leveringsadresse"},
                {3, "Modsv. fakturanr"},
                {2, "Noter"}}),
        felter({{14, "Aktivitet"},
                {3, "Antal"},
                {8, "Beløb"},
                {9, "Beløbskolonne inkl. moms"},
                {4, "Enhed"},
                {2, "Konto"},
                {15, "Købspris"},
                {7, "Moms"},
                {10, "Momssats"},
                {16, "Placering"},
                {5, "Pris"},
                {6, "Rabat"},
                {13, "Sag"},
                {1, "Tekst"},
                {0, "Varenummer"}}),
        felter({{2, "Adresse"},
                {6, "Att."},
                {15, "Bank"},
                {7, "Brugerfelt1"},
                {14, "Brugerfelt2"},
                {18, "Brugerfelt3"},
                {27, "Brugerfelt4"},
                {4, "By"},
                {10, "Debitorgruppe"},
                {19, "Debitorkontonr."},
                {30, "Dokumenter"},
                {8, "E-mail"},
                {0, "kartotekskort"},
                {20, "Kreditorkontonr."},
                {11, "Kreditorgruppe"},
                {5, "Land"},
                {17, "Leveringsadresse"},
                {13, "Mobiltlf."},
                {1, "Navn"},
                {16, "Noter"},
                {3, "Postnr."},
                {12, "Tlf."},
                {9, "Webside"}}),
        felter({{15, "Beholdning"},   {23, "Beskrivelse"},        {17, "Bestilt"},  {2, "Enhed"},
                {8, "Gruppe"},        {10, "Kreditornr."},        {7, "Købskonto"}, {6, "Købspris"},
                {11, "Leveringstid"}, {12, "Minimumsbeholdning"}, {1, "Navn"},      {22, "Noter"},
                {9, "Placering"},     {16, "Reserveret"},         {30, "Rumfang"},  {4, "Salgskonto"},
                {3, "Salgspris"},     {26, "Stregkode"},          {0, "Varenr."},   {29, "Vægt"}}),
        felter({{9, "Debitor"},
                {10, "Dokumenter"},
                {2, "Gruppe"},
                {3, "Kontakter"},
                {1, "Navn"},
                {4, "Noter"},
                {0, "Sag"}}),
        felter({{0, "Aktivitet"},
                {8, "Debitor"},
                {15, "Dokumenter"},
                {14, "Faktura"},
                {10, "Kontakter"},
                {1, "Navn"},
                {11, "Noter"},
                {13, "Ordrenr."},
                {9, "Sag"},
                {2, "Type"},
                {7, "Varenummer"}}),
    };
    // An unknown tab, such as the -1 from SoegeFaneForSide, needs a list that outlives the call,
    // because the result is a reference.
    static const std::vector<TSoegefelt> ingen;
    return fane >= 0 && fane < AntalSoegeFaner ? alle[size_t(fane)] : ingen;
}

// The documents page maps to the header tab; sfBilagLinjer is not returned for any page.
int SoegeFaneForSide(int side) {
    switch (side) {
    case 4:
        return sfKartotek;
    case 5:
        return sfBilagHeader;
    case 6:
        return sfVarer;
    case 7:
        return sfSager;
    case 8:
        return sfAktiviteter;
    default:
        return -1;
    }
}

qint64 Feltmaske(const std::vector<TSoegefelt>& felter, const std::vector<bool>& valgt) {
    qint64 maske = 0;
    // The shorter list ends the walk. With only positions 1 and 12 of the header tab ticked,
    // fields 7 and 2 give 128 + 4 = 132.
    for (size_t i = 0; i < felter.size() && i < valgt.size(); ++i)
        if (valgt[i]) maske = SetBit(felter[i].Nr, maske);
    return maske;
}

TSoegeVilkaar::TSoegeVilkaar() {
    for (int f = 0; f < AntalSoegeFaner; ++f)
        m_valgt[size_t(f)].assign(SoegeFelter(f).size(), true);
}

bool TSoegeVilkaar::Valgt(int fane, int indeks) const {
    // A tab outside the array makes at() throw std::out_of_range, whereas an unknown position
    // simply counts as not ticked.
    const std::vector<bool>& v = m_valgt.at(size_t(fane));
    return indeks >= 0 && size_t(indeks) < v.size() && v[size_t(indeks)];
}

void TSoegeVilkaar::SaetValgt(int fane, int indeks, bool valgt) {
    std::vector<bool>& v = m_valgt.at(size_t(fane));
    if (indeks >= 0 && size_t(indeks) < v.size()) v[size_t(indeks)] = valgt;
}

void TSoegeVilkaar::VaelgAlt(int fane) {
    // The state flips with each press and takes no notice of ticks set through SaetValgt: after a
    // press that cleared the tab, the next one ticks everything, even if the user has ticked some
    // entries by hand meanwhile.
    bool& tilstand = m_vaelgAltTilstand.at(size_t(fane));
    std::vector<bool>& v = m_valgt.at(size_t(fane));
    v.assign(v.size(), tilstand);
    tilstand = !tilstand;
}

} // namespace kvist
