/*
 * Feeds a Qt table view from a shared, read-only account card, making each cell's text when the
 * view asks for it. Vis installs card, period and start date together; data and Celle then reach a
 * row through Post, which turns the row shown into a row of the period by way of m_orden. Sorter
 * builds only that index list, so the card itself is not reordered, and an empty list stands for
 * the period's own order. Both changes run inside a model reset, so an attached view discards its
 * indexes and reads the rows again.
 */
#include "ledger/account_card_model.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"

#include <algorithm>
#include <limits>

namespace kvist {

namespace {

// Cells and headings both ask here, so a heading lines up with the figures below it. The case
// number in column 9 stays on the left, as do the date and the text.
bool hoejre(int kolonne) {
    return kolonne == 1 || (kolonne >= 3 && kolonne <= 8);
}

} // namespace

TKontokortModel::TKontokortModel(QObject* parent) : QAbstractTableModel(parent) {}

void TKontokortModel::Vis(std::shared_ptr<const TKontokort> kort, const TKontokortVisning& visning, double start) {
    beginResetModel();
    m_kort = std::move(kort);
    // Without a card the period is reset too, so that no row count outlives the card it was made
    // for.
    m_visning = m_kort ? visning : TKontokortVisning{};
    m_start = start;
    // The old order indexes the rows of the previous period; kept, it could point past the end of
    // a shorter one.
    m_orden.clear();
    endResetModel();
}

void TKontokortModel::Sorter(int kolonne, bool faldende) {
    if (!m_kort) return;
    const int n = m_visning.antalRaekker();
    std::vector<int> orden(static_cast<size_t>(n));
    // Each sort starts from the period's own order, not from the order shown, so equal rows do not
    // depend on an earlier sort.
    for (int i = 0; i < n; ++i)
        orden[static_cast<size_t>(i)] = i;
    const bool tekst = kolonne == 2;
    std::vector<QString> tekster;
    // The texts are made once per row beforehand, as the sort compares a row many times; the other
    // columns need none.
    if (tekst) {
        tekster.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            bool aabning = false;
            const TKontokortPost& p = m_visning.raekke(*m_kort, i, &aabning);
            tekster[static_cast<size_t>(i)] = aabning ? OverfoertTekst() : m_kort->tekst(p);
        }
    }
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const QString tom;
        const int c = SammenlignKontokortLinjer(m_visning.raekke(*m_kort, a),
                                                tekst ? tekster[static_cast<size_t>(a)] : tom,
                                                m_visning.raekke(*m_kort, b),
                                                tekst ? tekster[static_cast<size_t>(b)] : tom, kolonne);
        // Turning the test round, instead of reversing the result, keeps equal rows in order when
        // falling too. Both tests are strict, as std::stable_sort requires.
        return faldende ? c > 0 : c < 0;
    });
    beginResetModel();
    m_orden = std::move(orden);
    endResetModel();
}

// Needs a card and a row within rowCount, as neither is checked here. With m_orden {2, 0, 1}, row
// 0 of the list is row 2 of the period.
const TKontokortPost& TKontokortModel::Post(int raekke, bool* aabning) const {
    const int i = m_orden.empty() ? raekke : m_orden[static_cast<size_t>(raekke)];
    return m_visning.raekke(*m_kort, i, aabning);
}

void TKontokortModel::Toem() {
    Vis(nullptr, {}, 0);
}

int TKontokortModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_kort ? 0 : m_visning.antalRaekker();
}

int TKontokortModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : AntalKolonner;
}

QString TKontokortModel::Celle(int raekke, int kolonne) const {
    // Checked before Post, which would index without a check.
    if (!m_kort || raekke < 0 || raekke >= m_visning.antalRaekker()) return QString();
    bool aabning = false;
    const TKontokortPost& p = Post(raekke, &aabning);
    switch (kolonne) {
    case 0:
        return DateToStr(p.Dato);
    case 1:
        return p.Bilagsnr ? QString::number(p.Bilagsnr) : QString();
    case 2:
        return aabning ? OverfoertTekst() : m_kort->tekst(p);
    case 3: {
        if (aabning) return QString();
        // Amount and VAT in range each; their sum need not be.
        const __int128 brutto = static_cast<__int128>(p.Beloeb) + p.Moms;
        return brutto > std::numeric_limits<qint64>::max() || brutto < std::numeric_limits<qint64>::min()
                   ? QString()
                   : FormatAmount(static_cast<qint64>(brutto));
    }
    case 4:
        return aabning ? QString() : FormatAmount(p.Moms);
    case 5:
        // A positive amount goes here and the rest to Kredit: 12500 shows as debit, -12500 as
        // credit without its sign, and zero as credit.
        return aabning || p.Beloeb <= 0 ? QString() : FormatAmount(p.Beloeb);
    case 6:
        // The credit side without its sign; the lowest amount has no positive twin.
        return aabning || p.Beloeb > 0 ? QString()
                                       : (p.Beloeb == std::numeric_limits<qint64>::min()
                                              ? QStringLiteral("92.233.720.368.547.758,08")
                                              : FormatAmount(-p.Beloeb));
    case 7:
        return FormatAmount(p.Saldo);
    case 8:
        return p.Nr ? QString::number(p.Nr) : QString();
    case 9:
        // The field holds the case number's four bytes: above 2147483647 it reads negative.
        return p.Sag ? QString::number(static_cast<quint32>(p.Sag)) : QString();
    default:
        return QString();
    }
}

QVariant TKontokortModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_kort) return {};
    switch (role) {
    case Qt::DisplayRole:
        return Celle(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(hoejre(index.column()) ? Qt::AlignRight | Qt::AlignVCenter
                                                                         : Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::ForegroundRole:
        // Until a valid grey is set the rows keep the view's own colour. A row dated exactly
        // m_start is not grey.
        if (m_graa.isValid() && Post(index.row()).Dato < m_start) return m_graa;
        return {};
    default:
        return {};
    }
}

QVariant TKontokortModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= AntalKolonner) return {};
    if (role == Qt::DisplayRole) {
        static const char* const navne[AntalKolonner] = {"Dato",  "Bilag",  "Tekst", "Bruttobeløb", "Moms",
                                                         "Debet", "Kredit", "Saldo", "Nr.",         "Sag"};
        return QString::fromUtf8(navne[section]);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(hoejre(section) ? Qt::AlignRight | Qt::AlignVCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

} // namespace kvist
