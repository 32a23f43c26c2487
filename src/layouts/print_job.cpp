/*
 * Answers the small questions an output asks before it is drawn: which line file, which paper,
 * which title and which e-mail address. The paper look-ups share PapirIndeks and differ only in
 * how they treat a miss. A title is built in layers: DokumentTitel takes the type name from
 * DokumenttypeNavn, which may first have the user update the labels, then adds the document's
 * number. The functions keep no state of their own.
 */
#include "layouts/print_job.h"

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "foundation/userdata.h"
#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "layouts/layouts_texts.h"

namespace kvist {

namespace {

// The label list of a language as stored, without padding; a missing file or key gives none.
QStringList udskriftEtiketterSomGemt(int sprog) {
    // A fault while reading ends as an empty list, which DokumenttypeNavn treats like any list
    // that is too short.
    try {
        const QStringList linjer = LaesTekstfilEllerTom(EtiketFil());
        const int i = NavnIndeks(linjer, QStringLiteral("Etiket_") + QString::number(sprog));
        return i < 0 ? QStringList() : LeesKommatekst(VaerdiILinje(linjer.at(i)));
    } catch (const KvistError&) {
        return {};
    }
}

// The label of each print kind's type name; -1: a text of its own.
constexpr int kUdskriftTypeEtiket[AntalUdskriftsarter] = {0, 1, 2, 3, -1, -1, -1, 5, 8, 9, 10, 6, 4, 7, 38, 41, 53, -1};

} // namespace

QString LinjefilForUdskriftsart(int art) {
    const bool koeb = art == uaKoebsfaktura || art == uaKoebskreditnota || art == uaOrdre;
    return koeb ? QStringLiteral("fakturavarer_k.dat") : QStringLiteral("fakturavarer_s.dat");
}

int PapirIndeks(const QString& navn) {
    const int i = PapirNavne().indexOf(navn);
    // The miss value is one past the last valid index, so callers must test it before indexing
    // PapirStoerrelser.
    return i < 0 ? AntalPapirStoerrelser : i;
}

int PapirSidebredde(const QString& navn, int retning, int ppi) {
    const int i = PapirIndeks(navn);
    if (i >= AntalPapirStoerrelser) return 0;
    const auto& p = PapirStoerrelser[size_t(i)];
    const int mm = retning == 1 ? p.hoejde : p.bredde;
    return MmTilPixel(mm, ppi);
}

int PapirTilUdskrift(const QString& navn, const QString& design) {
    const int i = PapirIndeks(navn);
    if (i >= AntalPapirStoerrelser) throw KvistError(txt::Udfyld(txt::UkendtPapir(), {navn, design}));
    return i;
}

void TjekPapirIndeks(const TUdData& data) {
    // Papir is signed, so both ends are tested; the upper test also catches the miss value of
    // PapirIndeks.
    if (data.Papir < 0 || data.Papir >= AntalPapirStoerrelser)
        throw KvistError(txt::Udfyld(txt::UgyldigtPapirIndeks(), {QString::number(data.Papir)}));
}

QString HentEtiketTekst(int nr, int sprog) {
    if (nr < 0) return {};
    return EtiketSaet(sprog).value(nr);
}

QString DokumenttypeNavn(int art, int sprog, const TTitelKontekst& k) {
    // Guards the index into kUdskriftTypeEtiket below.
    if (art < 0 || art >= AntalUdskriftsarter) return {};
    QStringList etiketter = udskriftEtiketterSomGemt(sprog);
    // The highest label in the type table is 53, so a full list needs 54 entries. The test comes
    // before the switch, so even an envelope, whose name needs no label, can bring up the message.
    if (etiketter.size() < 54) {
        // One round: the user is told and may update; a Cancel, or an update that leaves the list
        // short (a language the update does not reach), goes on with what is there.
        if (k.svarer) k.svarer->Besked(txt::NyeStandardetiketter(), txt::Information(), MB_OK | MB_ICONINFORMATION);
        // The list in hand was read before the editor ran, so it must be read again to show the
        // update.
        if (k.opdaterEtiketter && k.opdaterEtiketter()) etiketter = udskriftEtiketterSomGemt(sprog);
    }
    switch (art) {
    case uaIndbetalingskortSerie:
    case uaIndbetalingskort:
        return txt::Indbetalingskort();
    case uaKuvert:
        return txt::Kuvert();
    case uaEtiketter:
        return txt::Etiketter();
    case uaRegnskabForside: {
        const QString titel = etiketter.value(41);
        return titel.isEmpty() ? k.saetNavn : titel + QStringLiteral(":  ") + k.saetNavn;
    }
    default:
        // Kind 12 takes label 4, for example; value() gives an empty name when a short list lacks
        // the label. The kinds marked -1 have their own cases above.
        return etiketter.value(kUdskriftTypeEtiket[art]);
    }
}

QString DokumentTitel(const TFakturaRec& bilag, int art, bool kort, const TTitelKontekst& k) {
    int etiket = 11;
    if (art == uaKreditnota || art == uaKoebskreditnota)
        etiket = 12;
    else if (art == uaOrdrebekraeftelse || art == uaOrdre)
        etiket = 14;
    else if (art == uaTilbud)
        etiket = 15;
    QString nummer;
    // Relies on the four invoice and credit note kinds being numbered consecutively, 0 to 3.
    if (art >= uaFaktura && art <= uaKoebskreditnota)
        nummer = QString::number(bilag.Fakturanr);
    else if (art == uaOrdrebekraeftelse || art == uaOrdre || art == uaTilbud)
        nummer = QString::number(bilag.Id);
    QString titel = DokumenttypeNavn(art, bilag.Sprog, k);
    // Kinds without a number, such as reminders, end here, so the default label 11 is never used
    // for them.
    if (nummer.isEmpty()) return titel;
    if (kort) return titel + QLatin1Char(' ') + nummer;
    // The label's own separator (its blank or ": " before a value) gives way to the title's blank.
    QString nummerEtiket = HentEtiketTekst(etiket, bilag.Sprog);
    // Only the end is trimmed: "Nr: " loses its blank, then its colon, and the title ends in ", nr
    // 17". The empty test must come first, as back() needs a character.
    while (!nummerEtiket.isEmpty() && (nummerEtiket.back().isSpace() || nummerEtiket.back() == u':'))
        nummerEtiket.chop(1);
    return titel + QStringLiteral(", ") + nummerEtiket.toLower() + QLatin1Char(' ') + nummer;
}

QString HentBilagEmail(const TFakturaRec& bilag, const QStringList& kortListe) {
    if (bilag.Konto == 0) return {};
    const int i = FindKortVedDebKredNr(kortListe, bilag.Konto);
    if (i < 0) return {};
    constexpr int kBilagEmailKortfelt = 8; // the card's e-mail field
    // Fields count from 0; a card line with fewer than nine fields gives an empty address.
    return KortFelter(kortListe.at(i)).value(kBilagEmailKortfelt);
}

} // namespace kvist
