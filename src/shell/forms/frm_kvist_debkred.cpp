// The main window's customer and supplier account view: what the view reads of the open set, its
// output through the document layouts, the card page's "Kontokort" and "Kontoudtog...", the
// journal's and the postings window's debtor and creditor numbers, and the account cards of the
// marked cards.

#include "shell/forms/frm_kvist.h"

#include <QAction>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "cards_items/forms/card_page.h"
#include "documents/forms/documents_page.h"
#include "foundation/comma_text.h"
#include "foundation/document_header.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "layouts/document_elements.h"
#include "layouts/document_output.h"
#include "layouts/email_text.h"
#include "ledger/forms/journal_page.h"
#include "ledger/journal_documents.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/forms/frm_debkreddata.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/report_window_texts.h"
#include "sets/linked_years.h"
#include "sets/set_properties.h"

namespace kvist {

// Connects the debtor and creditor account view to the open set. DebKredKilde gathers the set's
// data and a group of callbacks into one source, used both by VisDebKredKonto, which shows the
// view, and by the serial print, which hands it to UdskrivKortKontokort. opretDebKredKonto wires
// the entry points: the card page arrives with a card number, the journal with a debtor or
// creditor number that VisDebKredKontoForNummer first turns into a card. On these routes konti is
// a bit mask, 1 for the debtor side and 2 for the creditor side.
TDebKredKilde TfrmKvist::DebKredKilde(quint32 kortnr) {
    TDebKredKilde k;
    const QString mappe = m_regnskab.Mappe();
    k.Mappe = mappe;
    k.RegnskabsNavn = m_regnskab.Navn();
    k.Start = m_regnskab.Egenskaber.Start;
    k.Slut = m_regnskab.Egenskaber.Slut;
    k.IngenMoms = m_regnskab.Tilstand.IngenMoms;
    k.Basisvaluta = ProgrammetsBasisvaluta();
    // The document lists are borrowed by address, and the callbacks below capture the window, so
    // the source must not outlive either.
    k.Salgsbilag = &m_regnskab.Salgsbilag;
    k.Koebsbilag = &m_regnskab.Koebsbilag;
    // Earlier years are looked up when the view asks, not here. The first empty answer ends the
    // list: folders for 1 and 2 but none for 3 give two entries, and 4 is not tried.
    k.TidligereMapper = [mappe] {
        QStringList ud;
        for (int n = 1; n < 100; ++n) {
            const QString m = HentGlRegnskabsmappe(mappe, globals().DataMappe, n);
            if (m.isEmpty()) break;
            ud << m;
        }
        return ud;
    };
    // Field 8 is the card's e-mail address. It has to be read before the copy taken for
    // UdskrivDokument below, which would otherwise capture an empty text.
    KortFelt(m_regnskab.Kort.KortListe, kortnr, 8, k.Email);
    // Ten days when the setting is absent. The value is narrowed to a signed 16-bit number, so
    // 40000 would come out as -25536.
    k.RykkerDage = int(qint16(RegIni().readInteger(QStringLiteral("Start"), QStringLiteral("RykkerDage"), 10)));
    k.Formulardesign = [this](int art) {
        if (art != uaKontoudtog) return HentFormulardesign(art, RegIni(), &m_regnskab.Egenskaber);
        return KontoudtogDesign(RegIni(), &m_regnskab.Egenskaber);
    };
    k.VisUdskriftsdialog = [this](TUdData& job, int art, int maal, int kopier, const QStringList& valutaer) {
        return VisUdskriftsdialog(job, art, maal, kopier, valutaer);
    };
    const QString email = k.Email;
    k.UdskrivDokument = [this, email](quint32 kort, const TFakturaRec& bilag, const TUdData& job, const QString& m,
                                      int art, const std::function<std::optional<QStringList>(const TUdData&, int)>& linjer) {
        // kilde refers into the run, so koersel must stay in scope until the output call below has
        // returned.
        const std::shared_ptr<TBilagsudskriftKoersel> koersel = bilagsudskrift(AktivBeskedSvarer());
        TUdskriftKilde& kilde = koersel->kilde;
        kilde.kontoudtogLinjer = linjer;
        // The statement goes to the card's address; a document to its own card's.
        const QString til = art == uaKontoudtog ? email : QString();
        if (job.Udskrivning == UdEmailTekst) return SendDokumentSomTekst(kilde, bilag, job, til, art, m);
        return UdskrivDokumentOgSend(kilde, kort, bilag, job, til, m, art);
    };
    k.RedigerBilag = [this](const TFakturaRec& rec, const QString& m, bool kopi) {
        // A document of another year's set is read from that set's folder.
        TBilagsKroge editor;
        // udfyldFakturaKroge also makes the window's new-document actions, but only while
        // actTilbud does not exist, so filling hooks for each call adds no duplicates.
        udfyldFakturaKroge(editor);
        return editor.RedigerBilagIMappe && editor.RedigerBilagIMappe(rec, m, kopi);
    };
    k.SammenhaengendePoster = [this](quint16 id, double dato) { VisSammenhaengendePoster(id, dato); };
    k.Hjaelp = [this](int emne) { VisHjaelp(emne); };
    return k;
}

void TfrmKvist::VisDebKredKonto(quint32 kortnr, const QString& navn, int konti, int visningsart, QWidget* parent) {
    if (!m_regnskab.Aaben) return;
    const QStringList& kort = m_regnskab.Kort.KortListe;
    // A number is looked up just for the sides asked for: konti 1 leaves kred at 0, konti 3 finds
    // both.
    const quint32 deb = (konti & 1) ? quint32(DebitornrForKort(kort, kortnr)) : 0;
    const quint32 kred = (konti & 2) ? quint32(KreditornrForKort(kort, kortnr)) : 0;
    // The qualified name is needed: inside the class an unqualified call would find this member
    // function instead of the one in the namespace.
    kvist::VisDebKredKonto(parent ? parent : this, DebKredKilde(kortnr), AktivBeskedSvarer(), kortnr, navn, konti,
                           visningsart, deb, kred);
}

void TfrmKvist::VisDebKredKontoForNummer(qint64 nummer, int konti) {
    // The range is tested before the cast to 32 bits. Without it 4294967297 would become 1 and
    // could open another card's account.
    if (!m_regnskab.Aaben || nummer <= 0 || nummer > 0xFFFFFFFFLL) return;
    const QStringList& kort = m_regnskab.Kort.KortListe;
    quint32 kortnr = 0;
    const int i = FindKortVedDebKredNr(kort, quint32(nummer), &kortnr);
    if (i < 0) return;
    const QStringList f = KortFelter(kort.at(i));
    // With konti 0 the card's own flags choose the sides: debtor "1" and creditor "1" give 3.
    if (konti == 0)
        konti = (f.value(KfDebitor) == QLatin1String("1") ? 1 : 0) | (f.value(KfKreditor) == QLatin1String("1") ? 2 : 0);
    VisDebKredKonto(kortnr, f.value(KfNavn), konti, 0);
}

// The journal page must exist before this runs, since its hook is set without a test. The card
// page may be missing; its hook is then skipped.
void TfrmKvist::opretDebKredKonto() {
    // The card page: "Kontokort" opens the card's sides, "Kontoudtog..." its debtor statement.
    const auto kortKonto = [this](qint64 kortnr, int visningsart) {
        if (!m_regnskab.Aaben || kortnr < 0) return;
        QString linje;
        for (const QString& l : m_regnskab.Kort.KortListe)
            if (HentFelt(l, KfNr) == QString::number(kortnr)) {
                linje = l;
                break;
            }
        const QStringList f = KortFelter(linje);
        int konti = (f.value(KfDebitor) == QLatin1String("1") ? 1 : 0) | (f.value(KfKreditor) == QLatin1String("1") ? 2 : 0);
        // A statement covers the debtor side alone: a card with both sides goes from 3 to 1, and a
        // pure creditor from 2 to 0, which ends in the message below.
        if (visningsart == 1) konti &= 1;
        if (konti == 0) {
            AktivBeskedSvarer().Besked(
                QStringLiteral("%1 er ikke oprettet som debitor eller kreditor og har derfor ikke noget kontokort.")
                    .arg(f.value(KfNavn)),
                QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        VisDebKredKonto(quint32(kortnr), f.value(KfNavn), konti, visningsart);
    };
    // kortKonto is captured by value because the local lambda is gone when the page calls the
    // hook.
    if (m_kartoteksside) m_kartoteksside->Kroge().VisKonto = [kortKonto](qint64 kortnr) { kortKonto(kortnr, 0); };
    QAction* udtog = nyHandling("actKontoudtog", QStringLiteral("Kontoudtog..."), QKeySequence(QStringLiteral("Ctrl+U")));
    connect(udtog, &QAction::triggered, this, [this, kortKonto] {
        // The action belongs to the window, so it can be triggered while another page is in front;
        // it then does nothing.
        if (m_kartoteksside && AktuelSide() == m_kartoteksside) kortKonto(m_kartoteksside->ValgtKortnr(), 1);
    });
    m_kladdeside->Kroge.AabnDebKredKonto = [this](qint64 nummer) { VisDebKredKontoForNummer(nummer); };

    // The account cards of the marked cards, printed without showing the view.
    QAction* serie = nyHandling("actPrintKontokortKartotekSelection", txt::UdskrivKontokort());
    connect(serie, &QAction::triggered, this, [this] {
        if (!m_regnskab.Aaben || !m_kartoteksside) return;
        const QStringList markerede = m_kartoteksside->MarkeredeKortlinjer();
        if (markerede.isEmpty()) return;
        BeskedSvarer& svarer = AktivBeskedSvarer();
        if (svarer.Besked(QStringLiteral("Ønsker du at udskrive Kontokort til alle de markerede kartotekskort?"),
                          QStringLiteral("Udskriv"), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The printer is set up once for the whole series, and a refusal here ends it before the
        // first card is printed.
        if (!IndstilPrinter(this)) return;
        for (const QString& linje : markerede) {
            const QStringList f = KortFelter(linje);
            const int konti =
                (f.value(KfDebitor) == QLatin1String("1") ? 1 : 0) | (f.value(KfKreditor) == QLatin1String("1") ? 2 : 0);
            if (konti == 0) {
                svarer.Besked(QStringLiteral("%1 er ikke oprettet som debitor eller kreditor og har derfor ikke noget "
                                             "kontokort.")
                                  .arg(f.value(KfNavn)),
                              QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
                // A card without either side is reported and passed over; the rest of the series
                // goes on.
                continue;
            }
            const quint32 kortnr = quint32(TryParseInteger(f.value(KfNr)).value_or(0));
            const QStringList& kort = m_regnskab.Kort.KortListe;
            // The source is built again for each card because it carries that card's e-mail
            // address.
            UdskrivKortKontokort(this, DebKredKilde(kortnr), svarer, kortnr, f.value(KfNavn), konti,
                                 (konti & 1) ? quint32(DebitornrForKort(kort, kortnr)) : 0,
                                 (konti & 2) ? quint32(KreditornrForKort(kort, kortnr)) : 0);
        }
    });
}

} // namespace kvist
