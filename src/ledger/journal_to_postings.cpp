/*
 * Turns journal lines into double-entry posting records. A Konvertering lives for one run and
 * takes the lines in order: linje fills the fields shared by the line's records and calls side for
 * the account and for the reconciliation account, and side splits off VAT, maps debtor and
 * creditor numbers and numbers the records through tilPoster. Lookups in chart and properties are
 * cached in the object, since the same accounts and codes recur. Settlements and case movements
 * are only collected, and UdfoerUdligninger applies the settlements in a separate step.
 */
#include "ledger/journal_to_postings.h"

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/journal_line.h"
#include "ledger/lookups.h"
#include "sets/set_properties.h"

#include <QSet>
#include <cmath>

namespace kvist {

namespace {

// A rate that cannot be found is told once per program run; the line is then posted without VAT.
QSet<QString>& fortalteSatsfejl() {
    static QSet<QString> s;
    return s;
}

// The default type 3 matters: an account missing from the chart reads as a text row and so passes
// no test for Drift or Status.
struct KontoInfo {
    int type = 3; // 0 Drift, 1 Status, 2 Sum, 3 Tekst
    QString momskode;
};

struct MomskodeInfo {
    bool kendt = false;
    // The flags are kept apart from the numbers because 0 is itself an answer, that of a code
    // without a usable account.
    bool paaTop = false;
    // VAT accounts of the code and (on top) of "*" + code; 0 when unusable. Looked up on first need.
    bool kontoSlaaetOp = false, stjerneSlaaetOp = false;
    qint64 konto = 0, stjerneKonto = 0;
    QHash<qint64, qint64> satsPaaDag;
};

// One conversion: the record buffer, the serial counter and the caches of the set's lookups.
class Konvertering {
public:
    // Indexes the chart by account number once, so that each side needs only a hash lookup. Rows
    // whose caption is not a number are left out, and without a chart the index stays empty.
    Konvertering(TKonvertering& ud, quint32 startNr, bool medDebKred, const TKonverteringsOpslag& o,
                 BeskedSvarer& svarer)
        : m_ud(ud), m_nr(startNr), m_medDebKred(medDebKred), m_o(o), m_svarer(svarer) {
        if (o.Kontoplanen) {
            m_konti.reserve(o.Kontoplanen->antal());
            for (const TKontoplanRaekke& r : o.Kontoplanen->raekker()) {
                qint64 nr = 0;
                if (!TryStrToInt64(r.caption.trimmed(), nr)) continue;
                if (m_konti.contains(nr)) continue; // the first row of a number counts
                m_konti.insert(nr, KontoInfo{KontotypeIndeks(r.sub[kkType]), r.sub[kkMoms]});
            }
        }
    }

    // Posts both sides of one line. The amount is seen from the reconciliation account and side
    // posts the opposite of what it is given: for 12500 the account side totals -12500 and the
    // reconciliation side, given -12500, totals 12500. A missing side is skipped. When the second
    // side fails, the records of the first remain in the buffer.
    bool linje(const TKladdelinje& l, int linjeNr) {
        m_linje = &l;
        m_linjeNr = linjeNr;
        m_post.Id = l.Id;
        m_post.Sag = l.Sag;
        m_post.Dato = l.Dato;
        m_post.Bilagsnr = l.Bilagsnr;
        m_post.setTekst(l.Tekst);

        if (l.Konto) {
            if (!side(*l.Konto, l.Momskode, l.Beloeb)) return false;
        }
        if (!l.Afstemningskonto.isEmpty()) {
            const qint64 afstem = afstemningskonto(l.Afstemningskonto);
            // This side takes the VAT code from the chart row of the reconciliation account, not
            // from the line.
            if (!side(afstem, kontoInfo(afstem).momskode, Oere(negeret(l.Beloeb.value())))) return false;
        }
        return true;
    }

private:
    KontoInfo kontoInfo(qint64 konto) const { return m_konti.value(konto); }

    // An amount of the line that has no negation in the amount range.
    ConversionError forStort() const {
        return ConversionError(QStringLiteral("Linje %1: Beløbet er for stort til at kunne bogføres.").arg(m_linjeNr));
    }
    qint64 negeret(qint64 b) const {
        qint64 r = 0;
        // Only -9223372036854775808 fails here, as its positive counterpart is one beyond the
        // range.
        if (__builtin_sub_overflow(qint64(0), b, &r)) throw forStort();
        return r;
    }

    qint64 afstemningskonto(const QString& navn) {
        auto it = m_afstem.constFind(navn);
        if (it != m_afstem.constEnd()) return *it;
        const qint64 nr = m_o.Egenskaber ? AfstemningskontoNummer(*m_o.Egenskaber, navn) : 0;
        // The answer 0 is cached too, so a name is looked up once per run.
        m_afstem.insert(navn, nr);
        return nr;
    }

    // The reference points into m_koder and holds only until the next insert. side keeps it across
    // calls to sats and momskonto, so neither may add a code.
    MomskodeInfo& kodeInfo(const QString& kode) {
        auto it = m_koder.find(kode);
        if (it != m_koder.end()) return *it;
        MomskodeInfo info;
        if (m_o.Egenskaber) {
            info.kendt = true;
            info.paaTop = ErMomsAfKoebIUdlandet(m_o.Egenskaber->Moms, kode);
        }
        return *m_koder.insert(kode, info);
    }

    // The VAT account of a code; 0 after its message has been shown.
    qint64 momskonto(const QString& kode) {
        if (!m_o.Egenskaber) {
            m_svarer.Besked(QStringLiteral("Der er ikke angivet en momskonto for momskoden \"%1\".").arg(kode),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
            return 0;
        }
        // The test passed along accepts an account only when the chart has it as Drift or Status.
        const MomskontoSvar svar = MomskontoForKodeSvar(m_o.Egenskaber->Moms, kode, [this](qint64 k) {
            const int t = kontoInfo(k).type;
            return m_konti.contains(k) && (t == 0 || t == 1);
        });
        if (!svar.fejl.isEmpty()) m_svarer.Besked(svar.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return svar.konto;
    }

    // Needs the set's properties, which side has checked. Rates are cached per code and whole day:
    // dates 45000.25 and 45000.75 share the entry 45000.
    qint64 sats(MomskodeInfo& info, const QString& kode) {
        const qint64 dag = static_cast<qint64>(std::floor(m_post.Dato));
        auto it = info.satsPaaDag.constFind(dag);
        if (it != info.satsPaaDag.constEnd()) return *it;
        qint64 r = 0;
        try {
            // The rate valid on the line's own date.
            r = MomssatsForKode(m_o.Egenskaber->Moms, m_o.IngenMoms, kode, m_post.Dato);
        } catch (const MomssatsFejl& e) {
            // The message text is the key, so a different message is still shown.
            if (!fortalteSatsfejl().contains(e.message())) {
                fortalteSatsfejl().insert(e.message());
                m_svarer.Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            }
            r = 0;
        }
        // A failed lookup is cached as 0, which gives later lines of that day no VAT without
        // asking again.
        info.satsPaaDag.insert(dag, r);
        return r;
    }

    void tilPoster() {
        // Counted up before use: with startNr 200 the first record gets 201. Poster and Linjer
        // grow together here, so equal indexes belong to the same record.
        ++m_nr;
        m_post.Nr = m_nr;
        m_ud.Poster.push_back(m_post);
        m_ud.Linjer.push_back(m_linjeNr);
    }

    void tjekMomsPaaDebKred(const TPostering& kopi) const {
        // Holds the rule that a debtor or creditor copy carries no VAT; the exception ends the
        // whole conversion.
        if (kopi.Moms != 0) throw momsPaaDebKredFejl(FormatAmount(kopi.Moms));
    }

    // The records of one side (TfrmKvist.DanMomsPostering): the account is posted with -b in total.
    bool side(qint64 konto, const QString& kode, Oere beloeb) {
        const qint64 b = beloeb.value();
        qint64 v = 0;
        bool paaTop = false;
        MomskodeInfo* info = nullptr;
        if (!m_o.IngenMoms && !kode.isEmpty() && m_o.Egenskaber) {
            info = &kodeInfo(kode);
            paaTop = info->paaTop;
            v = BeregnMomsAfSats(sats(*info, kode), paaTop, b);
        }
        qint64 netto = negeret(b);
        qint64 nettoMoms = 0;
        // Accounts are looked up only when there is VAT to post, so a code that yields 0 needs no
        // VAT account.
        if (v != 0) {
            if (!info->kontoSlaaetOp) {
                info->konto = momskonto(kode);
                info->kontoSlaaetOp = true;
            }
            if (info->konto == 0) return false;
            if (!paaTop) {
                m_post.Konto = static_cast<qint32>(info->konto);
                m_post.Beloeb = v;
                m_post.Moms = 0;
                tilPoster();
                if (__builtin_sub_overflow(netto, v, &netto)) throw forStort();
            } else {
                if (!info->stjerneSlaaetOp) {
                    info->stjerneKonto = momskonto(QLatin1Char('*') + kode);
                    info->stjerneSlaaetOp = true;
                }
                // Both accounts are checked before the first record, so a failure here leaves no
                // half of the pair behind.
                if (info->stjerneKonto == 0) return false;
                m_post.Konto = static_cast<qint32>(info->stjerneKonto);
                m_post.Beloeb = v;
                m_post.Moms = 0;
                tilPoster();
                m_post.Konto = static_cast<qint32>(info->konto);
                m_post.Beloeb = -v;
                m_post.Moms = 0;
                tilPoster();
            }
            // The account's own record also states the VAT that was split off, while the VAT
            // records carry 0.
            nettoMoms = v;
        }

        // A debtor or creditor number is posted on its group's collective account.
        quint32 dk = 0;
        // 99999 is posted as an account, 100000 is taken as a debtor or creditor number. dk keeps
        // that number for the copy below, and from here on konto is the collective account.
        if (konto > 99999) {
            dk = static_cast<quint32>(konto);
            konto = m_o.SamlekontoForDebKredNr ? m_o.SamlekontoForDebKredNr(dk) : 0;
        }
        m_post.Konto = static_cast<qint32>(konto);
        m_post.Beloeb = netto;
        m_post.Moms = nettoMoms;
        tilPoster();

        // A simulation is done here; what follows only fills the lists for a real posting.
        if (!m_medDebKred) return true;
        // Case numbers run to 4294967293, kept in the record's four bytes as they are: any case
        // but none counts (above 2147483647 they read as negative).
        if (m_post.Sag != 0 && kontoInfo(konto).type == 0 && m_konti.contains(konto))
            m_ud.Sagsbevaegelser.push_back({m_post.Sag, m_post.Beloeb});

        const std::optional<qint64> faktura = m_linje->Fakturanr;
        const bool debitorSamle = m_o.Egenskaber && ErDebitorsamlekonto(*m_o.Egenskaber, konto);
        const bool kreditorSamle =
            !debitorSamle && m_o.Egenskaber && ErKreditorsamlekonto(*m_o.Egenskaber, konto);
        // An invoice on a collective account goes before the number on the line. Without one, or
        // on another account, the copy is made for dk if there is any.
        if (faktura && (debitorSamle || kreditorSamle)) {
            // The copy goes to the debtor or creditor of the invoice, whatever number the line names.
            const qint64 nr = *faktura;
            TPostering kopi = m_post;
            static const TFakturaListe ingen;
            kopi.Konto = static_cast<qint32>(
                kreditorSamle ? KreditornrForKoebsfaktura(nr, m_o.Koebsbilag ? *m_o.Koebsbilag : ingen)
                              : DebitornrForSalgsfaktura(nr, m_o.Salgsbilag ? *m_o.Salgsbilag : ingen));
            // Checked before the lists are touched, so a refused copy leaves no settlement behind.
            tjekMomsPaaDebKred(kopi);
            m_ud.BilagUdlignet = true;
            m_ud.Udligninger.push_back({nr, kreditorSamle, m_post.Beloeb});
            m_ud.DebKred.push_back(kopi);
        } else if (dk > 0) {
            TPostering kopi = m_post;
            kopi.Konto = static_cast<qint32>(dk);
            tjekMomsPaaDebKred(kopi);
            m_ud.DebKred.push_back(kopi);
        }
        return true;
    }

    TKonvertering& m_ud;
    quint32 m_nr;
    bool m_medDebKred;
    const TKonverteringsOpslag& m_o;
    BeskedSvarer& m_svarer;
    // One scratch record reused for the whole run: linje sets the shared fields, side sets
    // account, amount and VAT anew before each tilPoster.
    TPostering m_post;
    const TKladdelinje* m_linje = nullptr;
    int m_linjeNr = 0;
    QHash<qint64, KontoInfo> m_konti;
    QHash<QString, qint64> m_afstem;
    QHash<QString, MomskodeInfo> m_koder;
};

} // namespace

// The conversion appends to these lists and does not clear them, so a result used again must be
// emptied first.
void TKonvertering::ryd() {
    FrigivPosteringer(Poster);
    FrigivPosteringer(DebKred);
    Linjer.clear();
    Udligninger.clear();
    Sagsbevaegelser.clear();
    BilagUdlignet = false;
}

bool LinjerTilPosteringer(const std::vector<TKladdelinje>& linjer, TKonvertering& ud, quint32 startNr,
                          bool medDebKred, const TKonverteringsOpslag& opslag, BeskedSvarer& svarer) {
    Konvertering k(ud, startNr, medDebKred, opslag, svarer);
    // Room for three records a line, as with one VAT record, the account and the reconciliation
    // account. It is an estimate, not a limit: VAT on top makes more.
    ud.Poster.reserve(ud.Poster.size() + linjer.size() * 3);
    for (size_t i = 0; i < linjer.size(); ++i) {
        if (opslag.VisLinje) opslag.VisLinje(static_cast<int>(i));
        // VisLinje counts from 0, but messages and Linjer count from 1.
        if (!k.linje(linjer[i], static_cast<int>(i) + 1)) return false;
    }
    return true;
}

bool LinjerTilPosteringer(const QStringList& linjer, TKonvertering& ud, quint32 startNr, bool medDebKred,
                          const TKonverteringsOpslag& opslag, BeskedSvarer& svarer) {
    // Every line is read before the first record is made: an unreadable line leaves nothing half done.
    std::vector<TKladdelinje> laest;
    laest.reserve(static_cast<size_t>(linjer.size()));
    for (int i = 0; i < linjer.size(); ++i)
        laest.push_back(LaesKladdelinje(linjer[i], i + 1));
    return LinjerTilPosteringer(laest, ud, startNr, medDebKred, opslag, svarer);
}

void UdfoerUdligninger(const std::vector<TUdligning>& udligninger, TFakturaListe* salgsbilag,
                       TFakturaListe* koebsbilag) {
    // Applied in the order collected, so several amounts for one invoice reach it in journal
    // order.
    for (const TUdligning& u : udligninger) {
        TFakturaListe* liste = u.Kreditor ? koebsbilag : salgsbilag;
        if (liste) UdlignFaktura(u.Fakturanr, *liste, u.Beloeb);
    }
}

} // namespace kvist
