// Damaged outside files fed to the program's real readers as a user's action reaches them: a
// supplier's e-invoice read as the import dialog reads it and turned into purchase orders, an import
// source loaded and imported as journal lines, cards, items and orders, and a shipped document
// layout drawn into a PDF as printing an invoice does. Whatever the bytes: no crash, no hang, no
// undefined behaviour (the suite runs under the sanitizers), a refusal says in Danish which file,
// and nothing is left half made. The mutations come from a fixed seed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <random>

#include "cards_items/card_lists.h"
#include "common/fixture.h"
#include "common/order_fixture.h"
#include "common/record_fixtures.h"
#include "documents/document_files.h"
#include "documents/orders.h"
#include "exchange/card_import.h"
#include "exchange/einvoice_lookup.h"
#include "exchange/einvoice_reader.h"
#include "exchange/import_source.h"
#include "exchange/item_import.h"
#include "exchange/journal_import.h"
#include "exchange/order_import.h"
#include "exchange/ubl_fixtur.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "layouts/document_elements.h"
#include "layouts/layout_folders.h"
#include "layouts/render.h"
#include "layouts/render_fixture.h"
#include "ledger/engine_fixture.h"
#include "ledger/journal.h"
#include "sets/set_properties.h"

namespace kvist::laeserfuzz {

namespace {

// The three tests seed their mutators with this value, plus one and plus two, so each has its own
// sequence whichever tests run with it. A change here changes the damage in all of them. The
// distribution's mapping is left to the standard library, so the same seed may give other cases on
// another platform.
constexpr unsigned kLaeserfroe = 20261215;

// Replaces the whole file, since the tests reuse one path round after round and a tail from a
// longer case would spoil the next. The file closes when f goes out of scope, so the bytes are on
// disk before a reader opens it. A failed ASSERT leaves only this function; the caller's round
// goes on.
void skriv(const QString& sti, const QByteArray& b) {
    QFile f(sti);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(b), b.size());
}

// Damage to a text file: cuts, flipped bits, noise, an emptied file, a 10 MB line, deep nesting,
// numbers beyond any range, control characters and a line repeated hundreds of times.
class Tekstmutator {
public:
    explicit Tekstmutator(unsigned froe) : m_rng(froe) {}
    // Gives 0 to n - 1. Zero is handled apart because n - 1 would wrap to the largest unsigned
    // value; that path draws nothing from the generator.
    unsigned tal(unsigned n) { return n == 0 ? 0 : std::uniform_int_distribution<unsigned>(0, n - 1)(m_rng); }
    QByteArray bytes(int n) {
        QByteArray b(n, '\0');
        for (int i = 0; i < n; ++i)
            b[i] = static_cast<char>(tal(256));
        return b;
    }
    // A random line start (0 when there is none).
    qsizetype linjestart(const QByteArray& b) {
        // The draw less one runs from -1 to size - 1, and Qt takes -1 as the last byte. In
        // "ab\ncd" a draw of 4 searches back from index 3, finds the break at 2 and gives 3; a
        // draw of 2 finds none and gives 0. After a final line break the result can equal the
        // size, so callers must accept a position at the very end.
        const qsizetype p = b.lastIndexOf('\n', qsizetype(tal(unsigned(b.size()) + 1)) - 1);
        return p < 0 ? 0 : p + 1;
    }
    // dybde: the text that opens one nesting level and the one that closes it.
    QByteArray muter(QByteArray b, int art, const QByteArray& aabn, const QByteArray& luk) {
        // The tests pass their round number as art, so 44 rounds meet each of the eleven kinds
        // four times and 33 rounds three times. The text comes in by value, which keeps the
        // caller's template whole for the next round.
        switch (art % 11) {
        case 0:
            // The cut can fall inside a line, a tag or a quoted field. Both ends are possible:
            // nothing left, or the text whole.
            return b.left(tal(unsigned(b.size()) + 1));
        case 1:
            // Only whole lines remain here, so the damage is a missing end and not a broken line.
            // A start of 0 gives an empty file.
            return b.left(linjestart(b));
        case 2:
            // One to eight single-bit flips. The same bit can be hit twice and so be restored. The
            // test for empty keeps the index inside the array.
            for (unsigned i = 0, n = 1 + tal(8); i < n && !b.isEmpty(); ++i)
                b[tal(unsigned(b.size()))] ^= static_cast<char>(1 << tal(8));
            return b;
        case 3:
            return bytes(1 + int(tal(4096)));
        case 4:
            return QByteArray();
        case 5: {
            // One 10 MB line per run; the later long lines are shorter, to keep the run short.
            const qsizetype n = m_langLinje ? 64 * 1024 * (1 + tal(16)) : 10 * 1024 * 1024;
            m_langLinje = true;
            // A single character is repeated, among them a digit, a quote, both common delimiters
            // and the opening of a tag. The line break at the end keeps the line that stood here
            // separate from the long one.
            return b.insert(linjestart(b), QByteArray(n, "9A\",;x= <"[tal(9)]) + "\r\n");
        }
        case 6: {
            // Either 3000 or 200000 levels, with equal chance: one depth a reader might get
            // through and one that would exhaust the stack of a reader that recurses per level.
            const int n = tal(2) ? 3000 : 200000;
            QByteArray dyb;
            // Reserved once because the text gets large: the OIOUBL pair is 13 and 15 bytes, so
            // 200000 levels take 5.6 MB.
            dyb.reserve(n * (aabn.size() + luk.size()));
            for (int i = 0; i < n; ++i)
                dyb += aabn;
            // The closings follow all the openings, so the nesting is balanced. With an empty luk,
            // as the import test passes, the result is just a run of the opening text.
            for (int i = 0; i < n; ++i)
                dyb += luk;
            return b.insert(linjestart(b), dyb);
        }
        case 7: {
            static const char* const tal_[] = {"99999999999999999999999", "-9223372036854775808", "1e308", "-1e308",
                                               "NaN", "inf", "2147483648", "-2147483649", "0", "-1"};
            // Every number of a few lines becomes one beyond what the field can hold.
            for (unsigned k = 0, n = 1 + tal(6); k < n; ++k) {
                // The line is drawn anew on each pass, so one line can be hit twice and have its
                // replaced numbers replaced again.
                const qsizetype s = linjestart(b);
                qsizetype e = b.indexOf('\n', s);
                if (e < 0) e = b.size();
                QByteArray l = b.mid(s, e - s);
                QByteArray ud;
                // One replacement serves the whole line, so its numbers all become the same value.
                const QByteArray erstat = tal_[tal(std::size(tal_))];
                for (qsizetype i = 0; i < l.size();) {
                    // A run starts at a digit and then also takes points and commas, so "1.250,50"
                    // is one number. Unquoted fields such as 3,12.03.2025,100001 also merge into
                    // one, which changes the number of fields as well as their values. A minus
                    // sign is left standing, so -5 can become --1.
                    if (l[i] >= '0' && l[i] <= '9') {
                        while (i < l.size() && ((l[i] >= '0' && l[i] <= '9') || l[i] == '.' || l[i] == ',')) ++i;
                        ud += erstat;
                    } else {
                        ud += l[i++];
                    }
                }
                // Only the text before the line break is replaced, so the number of lines stays
                // the same.
                b.replace(s, e - s, ud);
            }
            return b;
        }
        case 8:
            // One to five insertions of one to three bytes from a short list. The explicit length
            // of 6 is needed because the list begins with a zero byte, which would otherwise end
            // it at once. A slice that starts near the end is cut short: from position 5 only the
            // quote is left.
            for (unsigned i = 0, n = 1 + tal(5); i < n; ++i)
                b.insert(tal(unsigned(b.size()) + 1), QByteArray("\x00\x01\xff\xfe\x7f\"", 6).mid(tal(6), 1 + tal(3)));
            return b;
        case 9: {
            const qsizetype s = linjestart(b);
            qsizetype e = b.indexOf('\n', s);
            // The end is taken after the line break, so the copies are lines of their own. If the
            // last line has no break, its copies run together into one long line.
            e = e < 0 ? b.size() : e + 1;
            const QByteArray l = b.mid(s, e - s);
            // Adds 500 to 1499 copies after the original. If the drawn start is the end of the
            // text, the line is empty and nothing changes.
            return b.insert(e, l.repeated(500 + int(tal(1000))));
        }
        default:
            // Kind 10 puts a UTF-8 byte order mark in front and leaves the rest as it was.
            return QByteArray("\xef\xbb\xbf") + b;
        }
    }

private:
    // Every draw moves this state on, so a case depends on all the draws before it. To repeat
    // round 30, run the rounds before it too; an added or removed draw changes the cases that
    // follow.
    std::mt19937 m_rng;
    bool m_langLinje = false;
};

// Joins the messages given so far, so that a test can look for a file name in any of them and
// print them when it fails.
QString alle(const NoterendeSvarer& s) {
    return s.beskeder().join(u'\n');
}

} // namespace

// The e-invoice the dialog reads (either format), then the order import of the lines it became, into a set.
TEST(LaeserFuzz, ADamagedEInvoiceIsRefusedByNameOrBecomesWholePurchaseOrders) {
    test::AabentSaet s;
    TRegnskab& r = *s.regnskab;
    r.IniListe.LoadFromFile(s.mappe + QStringLiteral("ini.dat"));
    r.Kort.KortListe = {test::Kortpost({{0, "5001"}, {1, "Møbelhuset Lind ApS"}, {7, "5790000000005"},
                                        {11, "Leverandører"}, {20, "200200"}, {22, "1"}})};
    r.Varer.VareListe = {test::Varepost({{0, "K-1"}, {1, "Kontorstol"}, {7, "17500"}}),
                         test::Varepost({{0, "S-2"}, {1, "Montering"}, {7, "16400"}}),
                         test::Varepost({{0, "n/a"}, {1, "Afvigelse"}, {7, "12400"}})};
    // The two formats the reader takes, in turn.
    const QByteArray skabeloner[] = {test::LaesUblFixtur("oioubl_koebsfaktura.xml"),
                                     test::LaesUblFixtur("oioxml_koebsfaktura.xml")};
    const QString formater[] = {QStringLiteral("OIOUBL"), QStringLiteral("OIOXML")};
    // An empty template would leave most kinds of damage nothing to work on, and the rounds would
    // prove little.
    ASSERT_FALSE(skabeloner[0].isEmpty());
    ASSERT_FALSE(skabeloner[1].isEmpty());
    const QString xml = s.env.root() + QStringLiteral("lind.xml");
    const QString csv = s.env.root() + QStringLiteral("lind.csv");
    // Order column c is read from field c + 1 of the file. The numbers are texts counted from 1.
    std::array<QString, OrdreImportKolonner> kolonner;
    for (int c = 0; c < OrdreImportKolonner; ++c)
        kolonner[size_t(c)] = QString::number(c + 1);

    Tekstmutator mut(kLaeserfroe);
    int laest = 0, afvist = 0;
    int laestAf[2] = {0, 0};
    for (int i = 0; i < 44; ++i) {
        // The checks below take a missing file as proof that a refusal left nothing, so the lines
        // of an earlier round must be gone first.
        QFile::remove(csv);
        // The format changes every second round and the supplier answer every round, a cycle of
        // four. Four and eleven share no factor, so the 44 rounds give each kind of damage once
        // with each pairing of format and answer. Kind 0 comes at rounds 0, 11, 22 and 33, with
        // formats 0, 1, 1, 0 and answers yes, no, yes, no.
        const int f = (i / 2) % 2;
        skriv(xml, mut.muter(skabeloner[f], i, f == 0 ? "<cbc:Note><a>" : "<com:Note><a>",
                             f == 0 ? "</a></cbc:Note>" : "</a></com:Note>"));
        const std::string hvad = QStringLiteral("tilfælde %1").arg(i).toStdString();
        ScriptetSvarer svarer;
        bool kreditorSpurgt = false;
        TEBilagLaesning l;
        l.Art = 2;
        l.KortListe = &r.Kort.KortListe;
        l.Ini = &r.IniListe;
        l.Brugerfeltnavne = {QStringLiteral("EAN-nr."), QString(), QString(), QString()};
        // Stands in for the user's choice of supplier: it notes that it was asked, offers card
        // 5001 and accepts in even rounds only. The number is set even when the answer is no.
        l.VaelgKreditor = [&, i](QString& nr) {
            kreditorSpurgt = true;
            nr = QStringLiteral("5001");
            return i % 2 == 0;
        };
        // Documents made in earlier rounds stay in the list, so the growth is measured from here
        // and not from zero.
        const size_t bilagFoer = r.Koebsbilag.size();
        QString ud;
        try {
            // As the import dialog does: the document, its kind, then the reading.
            QDomDocument dok;
            QString fejl;
            if (!IndlaesEBilag(xml, dok, &fejl)) {
                // The message must hold the full path, not just the file name.
                EXPECT_TRUE(fejl.contains(xml)) << hvad << ": " << fejl.toStdString();
                ++afvist;
                EXPECT_FALSE(QFile::exists(csv)) << hvad;
                continue;
            }
            const QString format = EInvoiceFormatOf(dok, 2);
            // Damage can leave a document that parses but is no longer known as the format it
            // began as. It counts as refused, and no message is asked for at this point.
            if (format != formater[f]) {
                ++afvist;
                continue;
            }
            ud = f == 0 ? ReadOioUblToCsv(xml, l, svarer) : ReadOioXmlToCsv(xml, l, svarer);
        } catch (const KvistError& e) {
            ADD_FAILURE() << hvad << ": the reading threw " << e.message().toStdString();
            continue;
        }
        // An empty result is how the reading tells of a refusal; an exception from it fails the
        // test above.
        if (ud.isEmpty()) {
            ++afvist;
            EXPECT_FALSE(QFile::exists(csv)) << hvad << ": a refused e-invoice left its lines";
            // If the supplier was asked for and the answer was no, the user ended it and no
            // message is required. In other refusals one must name the file.
            if (!kreditorSpurgt || i % 2 == 0) {
                EXPECT_TRUE(alle(svarer).contains(QStringLiteral("lind.xml"))) << hvad << ": " << alle(svarer).toStdString();
            }
            continue;
        }
        ++laest;
        ++laestAf[f];
        EXPECT_EQ(ud, csv);
        TKildeValg valg;
        valg.Fil = ud;
        std::vector<QStringList> ordrelinjer;
        try {
            // The lines can be refused in two ways: loading throws, while the order import returns
            // a text that is empty on success. Either must name the written file. Such a round
            // still counts as read.
            const QString fejl = OrdreImportLinjer(IndlaesImportKilde(valg), kolonner, ordrelinjer);
            if (!fejl.isEmpty()) {
                EXPECT_TRUE(fejl.contains(csv)) << hvad << ": " << fejl.toStdString();
                continue;
            }
        } catch (const KvistError& e) {
            EXPECT_TRUE(e.message().contains(csv)) << hvad << ": " << e.message().toStdString();
            continue;
        }
        TOrdreKontekst k = test::OrdreKontekstOver(r, s.mappe, EncodeDate(2025, 3, 20));
        // Stays 0 if the call throws, so the check below then demands that no document was added.
        int antal = 0;
        try {
            antal = OpretOrdrerFraLinjer(ordrelinjer, 2, true, false, k, svarer);
        } catch (const KvistError& e) {
            ADD_FAILURE() << hvad << ": the order making threw " << e.message().toStdString();
        }
        // One purchase document per e-invoice, and the header file holds what the list holds.
        EXPECT_EQ(r.Koebsbilag.size(), bilagFoer + size_t(std::max(antal, 0))) << hvad;
        EXPECT_LE(antal, 1) << hvad;
        TFakturaListe paaDisk;
        LaesFakturafil(FakturafilNavn(s.mappe, 2), paaDisk);
        EXPECT_EQ(paaDisk, r.Koebsbilag) << hvad;
        // Later rounds build on the same list and files, so one fault could set off a string of
        // others. The loop stops at the first round that gets here with a failure.
        if (HasFailure()) break;
    }
    // Without these the test could pass while everything was refused and the order checks never
    // ran. Each format must be read at least once.
    EXPECT_GT(laestAf[0], 0);
    EXPECT_GT(laestAf[1], 0);
    EXPECT_GT(afvist, 0);
    std::printf("%d read (%d OIOXML), %d refused\n", laest, laestAf[1], afvist);
}

namespace {

// An import source of order lines: card, item, text, quantity, price and the rest of the 26 fields.
QByteArray ordrekilde() {
    QByteArray b;
    for (int i = 1; i <= 30; ++i) {
        QStringList f(26);
        f[0] = QStringLiteral("5001");
        f[1] = QStringLiteral("Jensen %1").arg(i);
        f[2] = QStringLiteral("K-%1").arg(i % 3);
        f[3] = QStringLiteral("Vare \"%1\"; med komma, og æøå").arg(i);
        f[4] = QString::number(i % 4 + 1);
        f[5] = QStringLiteral("%1,50").arg(i * 10);
        f[6] = QStringLiteral("12.03.2025");
        f[7] = QStringLiteral("%1").arg(100000 + i);
        f[8] = QStringLiteral("post%1@eksempel.dk").arg(i);
        f[9] = QStringLiteral("DKK");
        b += SkrivKommatekst(f).toLatin1();
        b += "\r\n";
    }
    return b;
}

} // namespace

// An import source loaded as the dialog loads it, then imported as orders, journal lines, cards
// and items. A line that cannot be used is named by file and line, and nothing comes in.
TEST(LaeserFuzz, ADamagedImportSourceIsNamedByFileAndLineAndImportsWholeOrNothing) {
    test::AabentSaet s;
    TRegnskab& r = *s.regnskab;
    r.IniListe.LoadFromFile(s.mappe + QStringLiteral("ini.dat"));
    r.Kort.KortListe = {test::Kortpost({{0, "5001"}, {1, "Jensen"}, {19, "100001"}, {22, "1"}})};
    r.Varer.VareListe = {test::Varepost({{0, "K-1"}, {1, "Kontorstol"}, {7, "1000"}})};
    TKladde kladde;
    kladde.RegnskabsMappe = s.mappe;
    kladde.PeriodeStart = EncodeDate(2025, 1, 1);
    kladde.PeriodeSlut = EncodeDate(2025, 12, 31);
    kladde.Opslag.KontoMomskode = [](int konto, QString& kode) {
        kode = konto == 100005 ? QStringLiteral("U25") : QString();
        return true;
    };
    kladde.Opslag.AfstemningskontoNavn = [](int) { return QString(); };
    kladde.Opslag.AfstemningskontoNummer = [](const QString&) { return 0; };
    // Comes before the import choice below, which takes the positions of the account and debit
    // columns from the journal.
    kladde.OpsaetKladdeKolonner(optDebetKredit);
    kladde.ToemKladde();
    const QByteArray skabelon = ordrekilde();
    const QString fil = s.env.root() + QStringLiteral("import.csv");
    std::array<QString, OrdreImportKolonner> ordrekolonner;
    for (int c = 0; c < OrdreImportKolonner; ++c)
        ordrekolonner[size_t(c)] = QString::number(c + 1);
    // Ties journal columns to source fields counted from 1: "7" is f[6], the date, and "8" is
    // f[7], the account. The quantity serves as voucher number and the price as debit.
    TKladdeImportValg kladdevalg;
    kladdevalg.Kolonner[KladdeKolDato] = QStringLiteral("7");
    kladdevalg.Kolonner[KladdeKolBilag] = QStringLiteral("5");
    kladdevalg.Kolonner[KladdeKolTekst] = QStringLiteral("4");
    kladdevalg.Kolonner[size_t(kladde.Kol().Konto)] = QStringLiteral("8");
    kladdevalg.Kolonner[size_t(kladde.Kol().Debet)] = QStringLiteral("6");
    TKortImportValg kortvalg;
    for (int c = 0; c < 10; ++c)
        kortvalg.Kolonner[size_t(c)] = QString::number(c + 1);
    TVareImportValg varevalg;
    // Starts at field 3, so that item column 0 gets the item number and column 1 the text; the
    // first two fields belong to the card.
    for (int c = 0; c < VareImportKolonner && c < 10; ++c)
        varevalg.Kolonner[size_t(c)] = QString::number(c + 3);
    varevalg.Overskriv = true;
    varevalg.KontoFindes = [](const QString&) { return true; };

    Tekstmutator mut(kLaeserfroe + 1);
    int indlaest = 0, afvist = 0;
    for (int i = 0; i < 44; ++i) {
        // The nesting text is a lone quote with nothing to close it, so that kind puts in a run of
        // 3000 or 200000 quotes.
        skriv(fil, mut.muter(skabelon, i, "\"", ""));
        const std::string hvad = QStringLiteral("tilfælde %1").arg(i).toStdString();
        TKildeValg valg;
        valg.Fil = fil;
        // The delimiter setting follows a cycle of three and the quote setting one of five, out of
        // step with the eleven kinds, so the same damage is met under different settings.
        valg.Afgraenser = i % 3 == 2 ? 1 : 0;
        valg.Citationstegn = i % 5 != 4;
        TImportKilde kilde;
        try {
            kilde = IndlaesImportKilde(valg);
        } catch (const KvistError& e) {
            ++afvist;
            // Loading may refuse the source as a whole; at this stage the message need only name
            // the file.
            EXPECT_TRUE(e.message().contains(QStringLiteral("import.csv"))) << hvad << ": " << e.message().toStdString();
            continue;
        }
        ++indlaest;
        // The preview rows, as the dialog shows them.
        (void)OrdreImportVisning(kilde, ordrekolonner, ImportVisningsgraense);
        (void)KortImportVisning(kilde, kortvalg, r.Kort, ImportVisningsgraense);
        (void)VareImportVisning(kilde, varevalg, r.Varer.VareListe, ImportVisningsgraense);

        // Journal lines: all or none, a refusal naming the file and the line.
        const int raekkerFoer = kladde.Celler().rowCount();
        TImportBilagsnr bilagsnr;
        const QString kladdefejl = ImporterKladdelinjer(kladde, kilde, kladdevalg, bilagsnr);
        // The import returns an error text and no count, so success can only be checked as no
        // fewer rows than before, and a refusal as exactly the same number.
        if (kladdefejl.isEmpty()) {
            EXPECT_GE(kladde.Celler().rowCount(), raekkerFoer) << hvad;
        } else {
            EXPECT_EQ(kladde.Celler().rowCount(), raekkerFoer) << hvad << ": a refused import left lines";
            EXPECT_TRUE(kladdefejl.contains(QStringLiteral("import.csv")) && kladdefejl.contains(QStringLiteral("linje")))
                << hvad << ": " << kladdefejl.toStdString();
        }
        // Emptied whatever the outcome, so that rows do not pile up from round to round.
        kladde.ToemKladde();

        // Cards and items into copies of the lists.
        KortLister kort = r.Kort;
        (void)ImporterKort(kilde, kortvalg, kort, [](const TKortDublet&, bool& gentag) {
            gentag = true;
            return int(DubletSpring);
        });
        QStringList varer = r.Varer.VareListe;
        (void)ImporterVarer(kilde, varevalg, varer).Besked();

        // Orders: refused with the file and line named, or made whole and stored as the list holds.
        std::vector<QStringList> ordrelinjer;
        const QString ordrefejl = OrdreImportLinjer(kilde, ordrekolonner, ordrelinjer);
        if (!ordrefejl.isEmpty()) {
            EXPECT_TRUE(ordrefejl.contains(QStringLiteral("import.csv"))) << hvad << ": " << ordrefejl.toStdString();
            continue;
        }
        TOrdreKontekst k = test::OrdreKontekstOver(r, s.mappe, EncodeDate(2025, 3, 20));
        const size_t foer = r.Salgsbilag.size();
        ScriptetSvarer svarer;
        int antal = 0;
        try {
            // Kind 0 puts the documents in the sales list, where the e-invoice test uses 2 and the
            // purchase list. The fourth argument alternates so that both of its settings are
            // tried.
            antal = OpretOrdrerFraLinjer(ordrelinjer, 0, true, i % 2 == 0, k, svarer);
        } catch (const KvistError& e) {
            ADD_FAILURE() << hvad << ": the order making threw " << e.message().toStdString();
        }
        EXPECT_EQ(r.Salgsbilag.size(), foer + size_t(std::max(antal, 0))) << hvad << ": " << alle(svarer).toStdString();
        TFakturaListe paaDisk;
        LaesFakturafil(FakturafilNavn(s.mappe, 0), paaDisk);
        EXPECT_EQ(paaDisk, r.Salgsbilag) << hvad;
        if (HasFailure()) break;
    }
    // Both outcomes must occur, or one half of the checks above was never reached.
    EXPECT_GT(indlaest, 0);
    EXPECT_GT(afvist, 0);
    std::printf("%d loaded, %d refused\n", indlaest, afvist);
}

// The shipped invoice layout, damaged, drawn into a PDF as printing an invoice does.
TEST(LaeserFuzz, ADamagedLayoutIsNamedOrDrawsAWholePdf) {
    test::LayoutMapper m;
    // The print services are one object shared by the process. It is kept here, replaced by a
    // default one for the test and put back at the end for the tests that follow.
    const TUdskriftTjenester forrige = UdskriftTjenester();
    UdskriftTjenester() = TUdskriftTjenester();
    // Questions are answered with the default button, so a refusal cannot leave the test waiting.
    StilleSvarer svarer(StilleSvarer::Politik::Standardknap);
    TUdskriftKilde kilde(svarer);
    QFile::copy(QStringLiteral(KVIST_RESOURCES "/etiket.dat"), m.program() + "etiket.dat");
    const QString saet = m.env.dataFolder() + "1/";
    QDir().mkpath(saet);
    m.env.writeFile("data/1/status.dat", TekstfilBytes({"AntalPoster=0"}));
    RegnskabsEgenskaber e;
    e.Firmanavn = "Kvist ApS";
    // The source is given pointers to local objects here and below, so the properties, card list
    // and texts must live as long as the printing.
    kilde.egenskaber = &e;
    QStringList kort;
    QStringList kf(33);
    kf[0] = "5";
    kf[1] = "Hansen A/S";
    kf[19] = "100200";
    kort << SkrivKommatekst(kf);
    BilagTekster tekster;
    kilde.mappe = saet;
    kilde.formularMappe = m.formularer();
    kilde.kortListe = &kort;
    kilde.bilagstekster = &tekster;
    QStringList linjer;
    for (int i = 1; i <= 25; ++i) {
        QStringList f(19);
        f[0] = QStringLiteral("V%1").arg(i);
        f[1] = QStringLiteral("Skrue nr. %1").arg(i);
        f[3] = "2";
        f[5] = "100,00";
        f[8] = "200,00";
        f[9] = "250,00";
        linjer << SkrivKommatekst(f);
    }
    // Lines and texts are stored under number 7 and kind 0, and bilag.Id below must be the same 7
    // for them to belong to this invoice.
    GemFakturalinjer(7, 0, saet, SkrivKommatekst(linjer));
    TFakturaTekster t;
    t[0] = SkrivKommatekst({"Hansen A/S", "Gade 2", "8000 Aarhus C"});
    GemFakturaTekster(7, 0, t, saet, tekster);
    TFakturaRec bilag;
    bilag.Id = 7;
    bilag.Fakturanr = 1043;
    bilag.Konto = 100200;
    bilag.Dato = EncodeDate(2026, 3, 2);
    bilag.Forfald = EncodeDate(2026, 3, 16);
    // Amounts are in hundredths and agree with the 25 lines: each is 200,00 before VAT and 250,00
    // with it, so 5000 in VAT and 25000 in all. That makes 1250,00 and 6250,00 for the invoice.
    bilag.Moms = 25 * 5000;
    bilag.Brutto = bilag.Saldo = 25 * 25000;
    bilag.Valuta = "DKK";
    TUdData job;
    // Must match the name of the file written below, without its extension; the refusal check
    // looks for the same name.
    job.Design = "Standardfaktura";
    job.Udskrivning = UdPdfFil;
    const QString layout = m.formularer() + "Standardfaktura.fds";
    QFile stdfil(QStringLiteral(KVIST_RESOURCES "/std_fak"));
    ASSERT_TRUE(stdfil.open(QIODevice::ReadOnly));
    const QByteArray skabelon = stdfil.readAll();

    Tekstmutator mut(kLaeserfroe + 2);
    int tegnet = 0, afvist = 0;
    for (int i = 0; i < 33; ++i) {
        // Kept in a variable because the file is compared with these bytes after the drawing.
        const QByteArray efter = mut.muter(skabelon, i, "[#", "]");
        skriv(layout, efter);
        const std::string hvad = QStringLiteral("tilfælde %1").arg(i).toStdString();
        // Clears the messages of earlier rounds; otherwise an old one that names the layout would
        // satisfy the check for this round.
        svarer.nulstil();
        QString pdf;
        bool ok = false;
        try {
            ok = UdskrivDokument(kilde, 5, bilag, job, pdf, QString(), QString(), uaFaktura);
        } catch (const KvistError& fejl) {
            ADD_FAILURE() << hvad << ": the output threw " << fejl.message().toStdString();
        }
        if (ok) {
            ++tegnet;
            // Starts at -1, so the check also fails if the tool never delivers an exit code.
            int kode = -1;
            test::renderVaerktoej("qpdf", {"--check", pdf}, &kode);
            EXPECT_EQ(kode, 0) << hvad;
            // Removed so that a file from this round cannot be taken for the result of a later
            // one.
            QFile::remove(pdf);
        } else {
            ++afvist;
            EXPECT_TRUE(alle(svarer).contains(QStringLiteral("Standardfaktura"))) << hvad << ": " << alle(svarer).toStdString();
        }
        // The layout is read, never written back.
        EXPECT_EQ(test::laesFil(layout), efter) << hvad;
        if (HasFailure()) break;
    }
    UdskriftTjenester() = forrige;
    // At least one layout must be drawn, or qpdf never had a file to check. The refusals are only
    // printed.
    EXPECT_GT(tegnet, 0);
    std::printf("%d drawn, %d refused\n", tegnet, afvist);
}

} // namespace kvist::laeserfuzz
