/*
 * Derives record keys from counter values through a per-family rule table. nFromCounter turns the
 * stored counter into n, and make multiplies n by the family's factor and adds the prefix.
 * fromCounter chains the two.
 */
#include "zelvo/Keys.h"

#include <cmath>

namespace {

struct FamilyRule
{
    const char *field;
    int defaultN;
    bool addsOne;
    double factor;
};

FamilyRule rule(KeyFamily family)
{
    switch (family) {
    case KeyFamily::Group: return {"NewGroupID", 1, true, 2.67};
    case KeyFamily::ConfNo: return {"NewConfNo", 2, true, 1.68};
    case KeyFamily::Hotel: return {"NewHotelID", 2, true, 1.67};
    case KeyFamily::Contract: return {"NewContractID", 2, true, 1.76};
    case KeyFamily::Event: return {"NewEventID", 2, true, 1.69};
    case KeyFamily::TransCo: return {"NewTransCoID", 2, true, 2.0};
    case KeyFamily::Agent: return {"NewAgentID", 1, true, 2.0};
    case KeyFamily::Package: return {"NewPackageID", 2, true, 1.6};
    case KeyFamily::Visit: return {"NewVisitID", 2, false, 1.3};
    case KeyFamily::Departure: return {"NewDepartureID", 2, false, 1.3};
    }
    // Reached only for a value outside the enum's listed members; it gives an empty field name and
    // a factor of 1.
    return {"", 1, true, 1.0};
}

} // namespace

QString Keys::counterField(KeyFamily family)
{
    return QString::fromLatin1(rule(family).field);
}

int Keys::defaultN(KeyFamily family)
{
    return rule(family).defaultN;
}

bool Keys::addsOne(KeyFamily family)
{
    return rule(family).addsOne;
}

qint64 Keys::nFromCounter(KeyFamily family, const QVariant &counter)
{
    const FamilyRule r = rule(family);
    bool ok = false;
    // An invalid, Null or non-numeric counter gives 0, and so the default. Example: a Group
    // counter of 3 gives n = 4 and key "B10.68", while a Visit counter of 5 stays 5 and gives
    // "V6.5".
    const double value = counter.isValid() ? counter.toDouble(&ok) : 0.0;
    // A whole number as the old conversion makes it: half to even.
    const qint64 whole = ok ? qint64(std::nearbyint(value)) : 0;
    if (whole == 0)
        return r.defaultN;
    return r.addsOne ? whole + 1 : whole;
}

// Fifteen digits hide binary noise: 3 x 2.7 computes as 8.100000000000001 but prints as "8.1".
QString Keys::formatNumber(double value)
{
    // QString::number ignores the locale: the separator is always ".".
    return QString::number(value, 'g', 15);
}

QString Keys::make(KeyFamily family, qint64 n, const QString &junket)
{
    const FamilyRule r = rule(family);
    switch (family) {
    case KeyFamily::Group:
        // Only the exact text "BUS" gives "B"; "bus" or an empty junket gives "A".
        return (junket == QLatin1String("BUS") ? QStringLiteral("B") : QStringLiteral("A"))
               + formatNumber(double(n) * r.factor);
    case KeyFamily::Event: {
        // Event rounds n x 1.69 before scaling: n = 2 gives 3.38, which rounds to 3, and 3 x 2.7
        // prints as "8.1".
        const double k = std::nearbyint(double(n) * r.factor);
        return formatNumber(k * 2.7);
    }
    case KeyFamily::Agent:
        // Agent ignores the factor field and doubles n in integer arithmetic, so n = 1 gives "A2".
        return QStringLiteral("A") + QString::number(2 * n);
    case KeyFamily::Package:
        return QStringLiteral("P") + formatNumber(double(n) * r.factor);
    case KeyFamily::Visit:
        return QStringLiteral("V") + formatNumber(double(n) * r.factor);
    case KeyFamily::Departure:
        return QStringLiteral("D") + formatNumber(double(n) * r.factor);
    case KeyFamily::ConfNo:
    case KeyFamily::Hotel:
    case KeyFamily::Contract:
    case KeyFamily::TransCo:
        return formatNumber(double(n) * r.factor);
    }
    return QString();
}

QString Keys::fromCounter(KeyFamily family, const QVariant &counter, const QString &junket)
{
    return make(family, nFromCounter(family, counter), junket);
}
