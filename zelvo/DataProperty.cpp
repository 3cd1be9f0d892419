/*
 * Writes the one-row settings tables: the tax rate and the casino and hotel contact record. Each
 * is written under Id 1 by an insert that turns into an update when the row already exists.
 * UpdateCasinoInfo and AddCasinoInfo check how many texts they got, settle the Hotel flag and pass
 * everything to writeCasino. writeCasino pairs each text with the column at the same position in
 * casinoFields, adds the rounded fee, deposit and flag, and runs the statement in a transaction.
 * Each writer returns true only when the statement reports exactly one row written.
 */
#include "zelvo/DataComponent.h"

#include "zelvo/Money.h"
#include "zelvo/SqlConnection.h"

#include <cmath>

namespace {

// Position of "HotelName" in casinoFields (index 13 of that list), so the two must change
// together.
constexpr int kHotelName = 13;

// Empty text also counts as blanks, because the loop never runs. Only the space character is
// blank, so a tab makes the text count as non-blank.
bool onlyBlanks(const QString &text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace

// Built once, on the first call. The order is the order callers give their texts in, so
// texts.at(i) is written to column i.
const QStringList &DataComponent::casinoFields()
{
    static const QStringList fields = {
        QStringLiteral("CasinoName"), QStringLiteral("Dept1"),      QStringLiteral("Add1"),
        QStringLiteral("City1"),      QStringLiteral("State1"),     QStringLiteral("Zip1"),
        QStringLiteral("Phone1"),     QStringLiteral("Ext1"),       QStringLiteral("Fax1"),
        QStringLiteral("OpenMonFri"), QStringLiteral("OpenSat"),    QStringLiteral("OpenSun"),
        QStringLiteral("Email1"),     QStringLiteral("HotelName"),  QStringLiteral("Dept2"),
        QStringLiteral("Add3"),       QStringLiteral("City2"),      QStringLiteral("State2"),
        QStringLiteral("Zip2"),       QStringLiteral("Phone2"),     QStringLiteral("Ext2"),
        QStringLiteral("Fax2"),       QStringLiteral("CheckInST"),  QStringLiteral("CheckInFS"),
        QStringLiteral("CheckOutTime"), QStringLiteral("Email2"),
    };
    return fields;
}

bool DataComponent::SetTaxRate(double rate)
{
    // Only a fraction from 0 up to, but not including, 1 is stored (0.07 rather than 7). NaN and
    // infinities are refused as well.
    if (!std::isfinite(rate) || rate < 0.0 || rate >= 1.0)
        return false;
    const QString member = QStringLiteral("SetTaxRate");
    SqlTransaction transaction(*m_db, member);
    const int written = execute(member,
                                QStringLiteral("INSERT INTO tblTaxRate (Id, TaxRate) VALUES (1, ?) "
                                               "ON CONFLICT (Id) DO UPDATE SET TaxRate = excluded.TaxRate"),
                                {rate});
    transaction.commit();
    return written == 1;
}

bool DataComponent::UpdateCasinoInfo(const QStringList &texts, double bagFee, double depAmt,
                                     const QVariant &rowVersion)
{
    if (texts.size() != CasinoTextCount)
        return false;
    // The hotel flag follows the hotel name: "" or "   " gives "NO", and any other character gives
    // "YES".
    const QString hotel = onlyBlanks(texts.at(kHotelName)) ? QStringLiteral("NO") : QStringLiteral("YES");
    return writeCasino(QStringLiteral("UpdateCasinoInfo"), texts, hotel, bagFee, depAmt, rowVersion);
}

bool DataComponent::AddCasinoInfo(const QStringList &texts, double bagFee, double depAmt)
{
    // Here the caller supplies the Hotel flag itself, as one extra text after the fields.
    if (texts.size() != CasinoTextCount + 1)
        return false;
    return writeCasino(QStringLiteral("AddCasinoInfo"), texts.mid(0, CasinoTextCount), texts.last(), bagFee, depAmt,
                       std::nullopt);
}

bool DataComponent::writeCasino(const QString &member, const QStringList &texts, const QString &hotel, double bagFee,
                                double depAmt, const std::optional<QVariant> &rowVersion)
{
    QStringList columns;
    QStringList updates;
    QVariantList values;
    for (int i = 0; i < CasinoTextCount; ++i) {
        const QString &column = casinoFields().at(i);
        columns << column;
        updates << QStringLiteral("%1 = excluded.%1").arg(column);
        values << texts.at(i);
    }
    for (const char *column : {"BagFee", "DepAmt", "Hotel"}) {
        columns << QLatin1String(column);
        updates << QStringLiteral("%1 = excluded.%1").arg(QLatin1String(column));
    }
    // Values follow the column order: the field texts, then BagFee, DepAmt and Hotel.
    values << Money::roundToCents(bagFee) << Money::roundToCents(depAmt) << hotel;
    // A record changed since the window read it stays as it is.
    QString unchanged;
    // The row version is bound last because its placeholder ends the statement. When it no longer
    // matches, the update part changes nothing, the count is 0 and the call returns false. When no
    // row exists yet, the insert still happens.
    if (rowVersion) {
        unchanged = QStringLiteral(" WHERE tblCasino.RowVersion = ?");
        values << *rowVersion;
    }

    SqlTransaction transaction(*m_db, member);
    // With n field columns plus the three extra ones, %2 puts n + 3 placeholders after the literal
    // Id, giving "1, ?, ?, ...".
    const int written = execute(member,
                                QStringLiteral("INSERT INTO tblCasino (Id, %1) VALUES (1%2) "
                                               "ON CONFLICT (Id) DO UPDATE SET %3%4")
                                    .arg(columns.join(QStringLiteral(", ")),
                                         QStringLiteral(", ?").repeated(columns.size()),
                                         updates.join(QStringLiteral(", ")), unchanged),
                                values);
    transaction.commit();
    return written == 1;
}
