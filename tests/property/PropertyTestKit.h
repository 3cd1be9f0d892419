/*
 * Gives the property tests one shared way to fill the fixture's casino record, as an inline
 * function in a header so any number of test files can include it.
 */
#pragma once
// What the property tests share: a casino record with every field filled.
#include "support/DbProbe.h"
#include "support/TestSupport.h"
#include "zelvo/testing/Fixture.h"

namespace PropertyTestKit {

// The fixture's casino record with every field filled.
inline void fillCasino(const QString &file)
{
    // The UPDATE has no WHERE clause, so every row of tblCasino gets these values; BagFee and
    // DepAmt are numbers and Hotel is the text YES.
    Fixture::Writer(file).exec(
        QStringLiteral("UPDATE tblCasino SET CasinoName = 'Silver Mesa Casino', Dept1 = 'Group Sales', "
                       "Add1 = '100 Mesa Blvd', City1 = 'Laughlin', State1 = 'NV - Nevada', Zip1 = '89029', "
                       "Phone1 = '800-555-0100', Ext1 = '12', Fax1 = '702-555-0101', OpenMonFri = '24 - 7', "
                       "OpenSat = '9:00 AM - 3:00 AM', OpenSun = '24 - 7', Email1 = 'sales@silvermesa.example', "
                       "HotelName = 'Mesa Tower', Dept2 = 'Front Desk', Add3 = '102 Mesa Blvd', City2 = 'Bullhead City', "
                       "State2 = 'AZ - Arizona', Zip2 = '86442', Phone2 = '800-555-0200', Ext2 = '7', "
                       "Fax2 = '702-555-0201', CheckInST = '1:00 PM', CheckInFS = '4:00 PM', CheckOutTime = '11:00 AM', "
                       "Email2 = 'desk@silvermesa.example', BagFee = 5, DepAmt = 250, Hotel = 'YES'"));
}

} // namespace PropertyTestKit
