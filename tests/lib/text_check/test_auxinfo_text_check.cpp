/*
 * Feeds whole InChI and AuxInfo texts to their checks and compares the outcome word for word. Two
 * small helpers turn a refusal into its message and an acceptance into a marker, so a table row
 * needs just a text and the part of the reason that varies; the loops add the fixed words around
 * it. Because the full message is compared, a row with more than one flaw also pins which flaw is
 * reported. Accepted forms and the refusals next to them are spread over several tests, so a
 * change to one rule usually touches more than one table.
 */
#include <gtest/gtest.h>

#include "test_support.h"

#include <string>
#include <vector>

#include "lib/inchi_generator_error.h"
#include "lib/text_check/auxinfo_text_check.h"
#include "lib/text_check/inchi_text_check.h"

using namespace tavelo;
using tavelo_test::message_of;

namespace {

// An accepted text gives "<no exception>", which no refusal message equals, so callers can compare
// both outcomes as plain strings.
std::string refusal(const std::string& inchi)
{
    return message_of<InChIGeneratorError>([&] { check_inchi_for_conversion(inchi); });
}

std::string auxinfo_refusal(const std::string& auxinfo)
{
    return message_of<InChIGeneratorError>([&] { check_auxinfo_for_conversion(auxinfo); });
}

std::string repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Atom n + 1 bonded to atoms 1..n: entries for atoms 2..n are empty.
std::string star_auxinfo(int n)
{
    // Layer /rB has no entry for atom 1, so the n - 1 semicolons are the empty entries of atoms 2
    // to n and the bonds after them belong to atom n + 1. For n = 3 the layer becomes ";;s1s2s3;"
    // for four atoms.
    std::string bonds = repeated(";", n - 1);
    for (int atom = 1; atom <= n; ++atom)
        bonds += "s" + std::to_string(atom);
    // Layer /rC, unlike /rB, has an entry for atom 1 too, hence n + 1 semicolons. Layer /N names
    // only atom 1: the check accepts a numbering that leaves atoms out.
    return "AuxInfo=1/0/N:1/rA:" + std::to_string(n + 1) + "n" + repeated("C", n + 1) + "/rB:" + bonds +
        ";/rC:" + repeated(";", n + 1);
}

} // namespace

// Begins with texts that must pass, some of them exactly on a limit, so that the refusals below
// show where the limit lies and not merely that the check is strict.
TEST(InChITextCheck, AuxInfoThatTheLibraryMishandlesIsRefused)
{
    // Twenty bonds on one atom are the most accepted; the same star with 21 is among the refusals
    // below.
    EXPECT_EQ(auxinfo_refusal(star_auxinfo(20)), "<no exception>");
    // The letter after the atom count may be missing: "2CC" passes here, as "2nCC" and "1cC" do
    // elsewhere.
    EXPECT_EQ(auxinfo_refusal("AuxInfo=1/0/N:1,2/rA:2CC/rB:s1;/rC:0,0,0;1,0,0;"), "<no exception>");
    // Each coordinate, "-1.234567e-5", has exactly the 12 characters allowed, sign, point and
    // exponent included. The first atom's entry is empty, which is how an atom without coordinates
    // is written.
    EXPECT_EQ(auxinfo_refusal("AuxInfo=1/0/N:1,2/rA:2CC/rB:s1;/rC:;-1.234567e-5,-1.234567e-5,-1.234567e-5;"),
              "<no exception>");
    // Puts many optional pieces into one text: the letter c after the count, an isotopic mass, a
    // digit behind a dot, a charge, four different bond letters and numbers without their leading
    // zero, such as -.75.
    EXPECT_EQ(auxinfo_refusal("AuxInfo=1/1/N:4,1,3,2,5/CRV:1d,5-1/rA:5cCNCl.i37C.2O-/rB:P1;N1;s1;V1;/rC:;1.5,0,0;-.75,"
                              "1.3,0;-.75,-1.3,0;0,0,1;"),
              "<no exception>");
    struct Case {
        std::string auxinfo, reason;
    };
    // The reason quotes a bond's atom number as it is written, so "s00" is reported as atom 00.
    // 1e999 is short enough for the length rule and is caught only because it overflows to
    // infinity. Two texts also end without a semicolon, and the coordinate is still the reason
    // expected. The last two bond rows reach 21 bonds from opposite sides: in the star, atom 22
    // lists them all in its own entry, while in the next row atom 1 has no entry and collects one
    // bond from each of atoms 2 to 22. Both ends of a bond are therefore counted.
    const std::vector<Case> cases = {
        {"AuxInfo=1/0/N:1,2/rA:2CC/rB:s0;/rC:0,0,0;1,0,0;", "bond to atom 0"},
        {"AuxInfo=1/0/N:1,2,3/rA:3CCC/rB:s1;d0;/rC:;;;", "bond to atom 0"},
        {"AuxInfo=1/0/N:1,2/rA:2CC/rB:s00;/rC:;;", "bond to atom 00"},
        // Wraps around to 0 inside the library.
        {"AuxInfo=1/0/N:1,2/rA:2CC/rB:s4294967296;/rC:;;", "bond to atom 4294967296"},
        {"AuxInfo=1/0/N:1,2/rA:2nCC/rB:s1;/rC:1.3333333333333333333333333333333333333333,0,0;1,0,0;",
         "coordinate of more than 12 characters"},
        // The last atom's z: 13 characters already overflow.
        {"AuxInfo=1/0/N:1,2,3/rA:3nCCO/rB:s1;s2;/rC:;;1,1,-1.234567890123", "coordinate of more than 12 characters"},
        // Written into the molfile as "inf" or "nan".
        {"AuxInfo=1/0/N:1,2/rA:2nCC/rB:s1;/rC:1e999,0,0;1,0,0;", "non-finite coordinate 1e999"},
        {"AuxInfo=1/0/N:1,2/rA:2nCC/rB:s1;/rC:0,0,0;1,-inf,0;", "non-finite coordinate -inf"},
        {"AuxInfo=1/0/N:1,2/rA:2nCC/rB:s1;/rC:0,0,0;1,0,nan", "non-finite coordinate nan"},
        // The library allocates the announced atoms first.
        {"AuxInfo=1/1/N:1,2,3,4/E:(3,4)/rA:-2.6,0;", "atom count not in 0..32767"},
        {"AuxInfo=1/0/N:1,2/rA:22222222222nCC/rB:s1;/rC:;;", "atom count not in 0..32767"},
        {"AuxInfo=1/0/N:1,2/rA:40000nCC/rB:s1;/rC:;;", "atom count not in 0..32767"},
        {star_auxinfo(21), "more than 20 bonds on atom 22"},
        {"AuxInfo=1/0/N:1/rA:22n" + repeated("C", 22) + "/rB:" + repeated("s1;", 21) + "/rC:" + repeated(";", 22),
         "more than 20 bonds on atom 1"},
        // The library reads every AuxInfo of a text, not only the first line.
        {"AuxInfo=1/0/N:1,2/rA:2CC/rB:s1;/rC:;;\nAuxInfo=1/0/N:1,2/rA:2CC/rB:s0;/rC:;;", "control character"},
    };
    // Rows hold only the reason, so a change to the fixed words of the message is made here and in
    // the other loops that build it, not in the rows.
    for (const Case& c : cases)
        EXPECT_EQ(auxinfo_refusal(c.auxinfo), "AuxInfo not accepted for structure conversion: " + c.reason + ".")
            << c.auxinfo;
}

// Each text as the library wrote it, in standard and non-standard runs and
// for atoms built to carry every attribute.
TEST(AuxInfoTextCheck, AcceptsEveryFormTheLibraryWrites)
{
    // An atom record reads from left to right. In "C1-3.2i13hdt" the carbon has hydrogen count 1,
    // charge -3, the digit 2 behind a dot, mass 13 and one each of h, d and t. A count or charge
    // of one in the isotopic hydrogens or the sign goes unwritten, so "d" and "+" stand alone;
    // layer /CRV does write it, as in "1+1". A dot directly before the mass follows a bare element
    // symbol ("C.i13"), while "C1+i13" does without it. Charges +127 and -128 are the ends of the
    // accepted range.
    for (const std::string auxinfo : {
             "AuxInfo=1//",                                        // no structure
             "AuxInfo=1/1/rA:1nH+i2/rB:/rC:;",                     // a deuteron: no numbering
             "AuxInfo=1/0/N:1/rA:1cC/rB:/rC:;",                    // chiral flag set
             "AuxInfo=1/0/N:1/CRV:1-3d/rA:1C1-3.2i13hdt/rB:/rC:;", // every attribute of an atom
             "AuxInfo=1/0/N:1/CRV:1+1t3/rA:1N+.3i15d/rB:/rC:;",
             "AuxInfo=1/0/N:1/CRV:1+1.1/rA:1C1+i13/rB:/rC:;",
             "AuxInfo=1/0/N:1/rA:1C0hd2t/rB:/rC:;",
             "AuxInfo=1/0/N:1/CRV:1-1/rA:1Cl-t3/rB:/rC:;",
             "AuxInfo=1/0/N:1/rA:1C+127/rB:/rC:;",
             "AuxInfo=1/0/N:1/rA:1C-128/rB:/rC:;",
             "AuxInfo=1/0/N:1/rA:1C.i-88/rB:/rC:;", // masses from isotope shifts beyond the range
             "AuxInfo=1/0/N:1/rA:1C.i0/rB:/rC:;",
             "AuxInfo=1/0/N:2,1/CRV:2+1t-128/rA:2nC+.3t127C/rB:s1;/rC:;1.5,0,0;", // a valence wrapped around
             // Two equal anions share one CRV part.
             "AuxInfo=1/1/N:1,2,3,4,5,6,7,8,9,10,11,12;13,14,15,16,17,18,19,20,21,22,23,24/it:im;/I:/it:m;iM"
             "/CRV:2*11-1/rA:30CCC2t2CCCCC.eC.?FO-SCC3tCC.oCCCC.?C.?FO-SeHHHHH.i2H/rB:;;s1;;d+5;;s4s5s7;s2s6;s7;s9;"
             "s3s9;;;s13;;s16;;;s14s16;s15s17s18s19;s20;s18;s19;s5;s6;s8;s16;s16;s20;/rC:;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;",
             "AuxInfo=1/0/N:1;2;3;4;5/rA:1Na4/rB:/rC:;",                          // hydrogen split off a metal
             "AuxInfo=1/0/N:2,1,4,3/rA:4CCON/rB:p1;V1;N1;/rC:;1.5,0,0;0,1.5,0;-1.23e12,7.77e15,.0001;",
             "AuxInfo=1/0/N:4,2,3,1/E:(2,3)/CRV:4.5/rA:4C5CCC/rB:v1;n1;t1;/rC:;1.5,0,0;3,0,0;4.5,0,0;",
             "AuxInfo=1/0/N:1,2/E:(1,2)/rA:2CC/rB:w1;/rC:;1.5,0,0;",
             "AuxInfo=1/0/N:1,2,6,3,5,4/E:(1,2,3,4,5,6)/rA:6CCCCCC/rB:a1;a2;a3;a4;a1a5;"
             "/rC:;1.5,0,0;3,0,0;4.5,0,0;6,0,0;7.5,0,0;",
             // Stereo parities of a structure without coordinates: of atoms (after
             // the isotopic mass, before the isotopic hydrogens) and of bonds (of
             // the structure, then with metals disconnected).
             "AuxInfo=1/0/N:1,4,3,2,5/it:im/rA:5C.oFClBrI/rB:s1;s1;s1;s1;/rC:;;;;;",
             "AuxInfo=1/0/N:1,4,3,2,5/rA:5C.uFClBrI/rB:s1;s1;s1;s1;/rC:;;;;;",
             "AuxInfo=1/0/N:1,4,3,2/it:im/rA:4C.i13eFClBr/rB:s1;s1;s1;/rC:;;;;",
             "AuxInfo=1/0/N:1,4,3,2/it:im/rA:4C3edFClBr/rB:s1;s1;s1;/rC:;;;;",
             "AuxInfo=1/0/N:1,2,3,4/E:(1,2)(3,4)/rA:4CCFF/rB:d+-1;s1;s2;/rC:;;;;",
             "AuxInfo=1/0/N:3,4,2,5,1,6/E:(1,2)(3,4)(5,6)/rA:6FCCCCF/rB:s1;d2;s-3;d4;s5;/rC:;;;;;;",
             "AuxInfo=1/0/N:3,2,4,1,5/E:(2,3)(4,5)/it:im/rA:5FCCCF/rB:s1;d2;d-3;s4;/rC:;;;;;", // an allene
             "AuxInfo=1/0/N:3,4,2,5,1,6/E:(1,2)(3,4)(5,6)/rA:6FCCCCF/rB:s1;d2;d3;d+4;s5;/rC:;;;;;;",
             "AuxInfo=1/0/N:3,2,6,5,4,1/rA:6FCCFClBr/rB:s1;wu2;s3;s2;s3;/rC:;;;;;;",
             "AuxInfo=1/0/N:5,6,4,7,3,8,2,1,10,9/E:(1,2)(3,4)(5,6)(7,8)(9,10)/rA:10CCCCCCCCFF"
             "/rB:a-1;a2;a3;a4;a5;a6;a1a7;s1;s2;/rC:;;;;;;;;;;",
             "AuxInfo=1/0/N:1,2,3;4/rA:7CCCK+H.i2H.i3H/rB:;d+1s2;;s1;s1;s3;/rC:;;;;;;;", // a metal elsewhere
             "AuxInfo=1/0/N:2,3,4,1;7,8,6,9,10,5/E:(1,2,3);/it:;im/I:/E:(2,3);/CRV:;1d/rA:12nCCCCNCC.2CBBrHH.i1"
             "/rB:s1;s1;s1;;s5;s5;s6d7;s5s6s8;s6;s2;s2;"
             "/rC:0,-.7515,-.5029;-.1035,.5796,.1807;-.12,-2.2446,-.5829;-.329,.6169,.0159;5,.1342,-.4438;"
             "4.1212,1.0036,-1.2934;5.0507,-1.02,.5129;5.8944,-.1131,.2401;5.3227,1.2476,.5081;2.6788,.6867,-1.0307;"
             "-.0317,1.4085,-1.0674;-1.0729,-.5642,.136;",
             "AuxInfo=1/1/N:5,4,2,1,3;6/E:(4,5);/it:3-,4?,5-;/iN:5,4,2,3,1;/I:m;/E:m;/rA:7nNNNCCOH.i1"
             "/rB:s1;s1s2;s1s3;s2;;s5;/rC:0,-.3617,-.947;-.7578,-.7982,.2717;-.347,.8578,-.1453;1.0007,.4384,-1.7271;"
             ".0417,-1.3129,1.4318;6.0007,-.4235,-.1952;.8609,-1.3544,.1759;",
             // Fixed H, group equivalence and reconnected metals.
             "AuxInfo=1/1/N:1,3,2,4/E:(1,2)(3,4)/gE:(1,2)/F:m/rA:5nCOCOH/rB:d1;N1;s3;s3;"
             "/rC:0,.2877,0;.5977,1.6635,0;1.1404,1.2621,0;1.6681,-.1421,0;1.844,-.0627,0;",
             "AuxInfo=1/1/N:1,2;6;7;8/I:/it:iM;;;/F:4m/rA:7nCOHH.i2H.i1Cl-Na/rB:s1;s1;s1;s1;;;"
             "/rC:0,-.1415,.621;-.0037,-1.0791,-.5499;-.9096,1.0295,.8474;-.4863,1.1295,1.2518;-.3921,-1.4862,1.1578;"
             "5,.8088,-.8426;10,-.5509,.9468;/R:/1/N:1,2;6;7/I:/it:iM;;/F:3m",
             "AuxInfo=1/1/N:6,4,5,8,9;1,2;10;3/E:(4,5);;;/I:/E:m;;;/F:4m/E:m;;;/rA:12nCBrOCCCH.i2FFCrHH.i3"
             "/rB:s1;;;d4;s4;s4;s5;s5;s3;s1;s1;/rC:0,.9396,0;.569,-.4483,0;5.569,.4636,0;10.569,-.8223,0;"
             "9.5398,-1.9135,0;9.4557,-1.8275,0;12.0618,-.9693,0;9.6259,-3.411,0;11.0353,-1.7963,0;4.8612,1.7861,0;"
             "-.4272,-.4983,0;-1.456,1.3001,0;/R:/0/N:6,4,5,8,9;1,2;10,3/E:(4,5);;/I:/E:m;;/CRV:;;1.1",
         })
        EXPECT_EQ(auxinfo_refusal(auxinfo), "<no exception>") << auxinfo;
}

// Equal components share one part behind a repeat count ("2*") or the part
// of another layer ("2m", "3im"): every layer and form in which the library
// wrote one for molecules of equal copies, and what it never writes.
TEST(TextChecks, RepeatCountsOfEqualComponents)
{
    // Eight empty entries for the eight-atom rows, because the number of entries in /rC must match
    // the atom count in /rA.
    const std::string rc8 = "/rC:;;;;;;;;";
    const std::string two_ethenes = "AuxInfo=1/0/N:1,2;3,4/E:2*(1,2)/rA:4nCCCC/rB:d1;;d3;/rC:;;;;";
    // Stops right after "/it:", so a row supplies the parity part and two_centres the rest. As
    // everything else stays the same and passes with "2im", a refusal of such a row comes from its
    // /it part alone.
    const std::string parities = "AuxInfo=1/0/N:1,4,2,3;5,8,6,7/it:";
    // Two molecules of four atoms each. The entry of atom 5 is empty because that atom starts the
    // second molecule and has no bond to a lower number; its neighbours 6 to 8 then refer to 5 as
    // atoms 2 to 4 refer to 1.
    const std::string two_centres = "/rA:8nCFOClCFOCl/rB:s1;s1;P1;;s5;s5;P5;" + rc8;
    struct Case {
        std::string text, reason; // "" where the text passes
    };
    // A count before a star repeats the part behind it; a count before m or im refers to another
    // layer. Counts run from 2 to 32767: 32768 and 99999 are out of range, while six digits or a
    // leading zero make the number itself malformed. Layer /N takes no count, since it lists the
    // input's own atom numbers and two components cannot share those. Layer /iN refuses "2*1" too
    // but takes the references "2m" and "2im". "2*9-" fails because the structure has only eight
    // atoms. For an InChI a bad count is reported just as a malformed layer.
    const std::vector<Case> cases = {
        // The InChI's layers.
        {"InChI=1S/2FHO/c2*1-2/h2*2H", ""},
        {"InChI=1S/3H2/h3*1H/i3*1+2", ""},
        {"InChI=1S/2K.2O/q;;2*-1", ""},
        {"InChI=1S/3C2Cl2F2/c3*3-1(5)2(4)6/b3*2-1-", ""},
        {"InChI=1S/2C2H2ClF.C2H4/c2*3-1-2-4;1-2/h2*1-2H;1-2H2/b2*2-1-;/i2*2T;1D,2D/b2m;2-1+", ""},
        {"InChI=1S/2CHBrClF/c2*2-1(3)4/h2*1H/t2*1-/m11/s1", ""},
        {"InChI=1S/2C2H5BrClN.CH3Br/c2*1-2(3,4)5;1-2/h2*5H2,1H3;1H3/t2*2-;/m00./s1/i2*1+1;1TD/t2m;1-/m001/s1", ""},
        // The AuxInfo's layers.
        {two_ethenes, ""},
        {"AuxInfo=1/0/N:1;2/CRV:2*1-1/rA:2nN-N-/rB:;/rC:;;", ""},
        {"AuxInfo=1/0/N:1,3,4;5,7,8/E:2*(2,3)/I:/E:2m/rA:8nCH.i2OOCH.i2OO/rB:s1;s1;s1;;s5;s5;s5;" + rc8, ""},
        {parities + "2im" + two_centres, ""},
        {"AuxInfo=1/1/N:4,1,2;8,5,6/I:/it:2iM/rA:8nCNH.i3CCNH.i3C/rB:s1;N1;N1;;s5;N5;N5;" + rc8, ""},
        {"AuxInfo=1/0/N:5,6,3,1,4,2;12,13,10,8,11,9/E:2*(2,3)/I:2m/it:2iM/rA:14nCOCNCCH.i2COCNCCH.i2"
         "/rB:s1;s1;s1s3;s2;s1s4;s6;;s8;s8;s8s10;s9;s8s11;s13;/rC:;;;;;;;;;;;;;;",
         ""},
        {"AuxInfo=1/1/N:7,6,9,10;12,11,14,15;1,3,5/it:2im;/I:/it:2m;iM/rA:15nCH.i3ClH.i1FCC.i13H.i2FO+CC.i13H.i2FO+"
         "/rB:s1;s1;s1;s1;;s6;s6;s6;s6;;s11;s11;s11;s11;/rC:;;;;;;;;;;;;;;;",
         ""},
        // The inverted parities of equal components: of the main layer and
        // of the isotopic one, beside numberings the same for both.
        {"AuxInfo=1/0/N:5,1,2,4,3,6,8,7;13,9,10,12,11,14,16,15/E:2*(3,4)(6,7)/it:2*2-,3+,4+,5+"
         "/iN:5,1,4,2,3,8,6,7;13,9,12,10,11,16,14,15/rA:16nCCCCCFFFCCCCCFFF"
         "/rB:s1;s2;s1s3;N1;P2;N3;N4;;s9;s10;s9s11;N9;P10;N11;N12;/rC:;;;;;;;;;;;;;;;;",
         ""},
        {"AuxInfo=1/1/N:15,12,16,11,9,13,14,10,7,18,8,17;28,25,29,24,22,26,27,23,20,31,21,30;2,1,3,4,5"
         "/E:2*(3,4);(3,4)/it:2*7-,8+,9+;/iN:15,12,11,16,9,13,14,10,7,18,8,17;28,25,24,29,22,26,27,23,20,31,21,30;"
         "/I:3m/E:3m/it:2*6+,7-,8+,9+;/iN:2im;/rA:32nCCClClFH.i3CNCCCCCCCCSBrH.i2CNCCCCCCCCSBrH.i2"
         "/rB:d1;s1;s1;s2;s2;;s7;s7;s9;s7;s10;s8;s11;s14;s7s14;s13;s10;s13;;s20;s20;s22;s20;s23;s21;s24;s27;s20s27;"
         "s26;s23;s26;/rC:;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;",
         ""},
        {"AuxInfo=1/0/N:28,26,21,23,24,27,22,30,29,25;4,6,2,1,5,7,3;14,16,12,11,15,17,13/E:;2*(4,5)/it:3im"
         "/I:;2m/E:;2m/it:;2*3-,4+,5+,7+/iN:;2m/rA:32nCC.i13SiCCCO.i17H.i3HHCC.i13SiCCCO.i17H.i3HHCCCCOCCCFClHH"
         "/rB:s1;s1;s2;s1s2s3;s1s5;s2;s3;s4;s6;;s11;s11;s12;s11s12s13;s11s15;s12;s13;s14;s16;;s21;s22;s23;s24;s22;"
         "s25;s21;s22;s27;s27;s27;/rC:;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;",
         ""},
        // A count stands for 2 or more components and needs its part.
        {parities + "0*2-" + two_centres, "count out of range in layer /it"},
        {parities + "1*2-" + two_centres, "count out of range in layer /it"},
        {parities + "32768*2-" + two_centres, "count out of range in layer /it"},
        {parities + "123456*2-" + two_centres, "malformed number in layer /it"},
        {parities + "02*2-" + two_centres, "malformed number in layer /it"},
        {parities + "2*" + two_centres, "malformed layer /it"},
        {parities + "2**2-" + two_centres, "malformed layer /it"},
        {parities + "2*9-" + two_centres, "atom number 9 out of range in layer /it"},
        {parities + "2*im" + two_centres, "malformed layer /it"},
        {parities + "2*2-;2*" + two_centres, "malformed layer /it"},
        {parities + "0im" + two_centres, "count out of range in layer /it"},
        {parities + "1im" + two_centres, "count out of range in layer /it"},
        {"AuxInfo=1/0/N:2*1,2;3,4/rA:4nCCCC/rB:d1;;d3;/rC:;;;;", "malformed layer /N"},
        {"AuxInfo=1/0/N:1,2;3,4/E:0*(1,2)/rA:4nCCCC/rB:d1;;d3;/rC:;;;;", "count out of range in layer /E"},
        {"AuxInfo=1/0/N:1,2;3,4/E:2*/rA:4nCCCC/rB:d1;;d3;/rC:;;;;", "malformed layer /E"},
        {"AuxInfo=1/0/N:1;2/CRV:0*1-1/rA:2nN-N-/rB:;/rC:;;", "count out of range in layer /CRV"},
        {"AuxInfo=1/0/N:1;2/CRV:99999*1-1/rA:2nN-N-/rB:;/rC:;;", "count out of range in layer /CRV"},
        {"AuxInfo=1/0/N:1;2/iN:2*1;2/rA:2nN-N-/rB:;/rC:;;", "malformed layer /iN"},
        {"InChI=1S/2FHO/c0*1-2/h2*2H", "malformed layer /c"},
        {"InChI=1S/2FHO/c2*1-2/h2*", "malformed layer /h"},
    };
    for (const Case& c : cases) {
        // With a start position of 0, rfind can match only at the very beginning, so the text
        // itself tells which of the two checks it belongs to.
        const bool inchi = c.text.rfind("InChI=", 0) == 0;
        const std::string got = inchi ? refusal(c.text) : auxinfo_refusal(c.text);
        // Built for passing rows as well, where it would end in an empty reason; the comparison
        // below then takes the marker instead.
        const std::string refused =
            std::string(inchi ? "InChI" : "AuxInfo") + " not accepted for structure conversion: " + c.reason + ".";
        EXPECT_EQ(got, c.reason.empty() ? "<no exception>" : refused) << c.text;
    }
}

// Propane and the like with one flaw each: the library never writes these
// forms, or rebuilds a record from them that crashes it.
TEST(AuxInfoTextCheck, RefusesFormsTheLibraryNeverWrites)
{
    // The unflawed pattern behind the rows: three atoms need two entries in /rB, none for atom 1,
    // and three in /rC. Many rows drop /N, which is no flaw of its own, whereas /rA, /rB and /rC
    // are reported when missing.
    const std::string propane = "AuxInfo=1/0/N:1,2,3/rA:3nCCC/rB:s1;s1;/rC:;;;";
    // In "s1;s-1;" atom 3 has no neighbour besides atom 1, so the parity on their bond has nothing
    // to refer to. In "d--1;s2;d1;" atom 2 does have the fluorine, but the double bonds run on
    // through atom 1 to atom 4, which has no further neighbour. The accepted allene
    // "s1;d2;d-3;s4;" has a fluorine at both ends.
    const std::string lacking = "without the neighbours it refers to";
    // The metal row is refused because sodium is bonded into the same structure as the parity. In
    // the accepted forms a potassium ion without bonds stands next to such a bond and does no harm
    // to it, so what counts is the connected structure and not the whole text.
    struct Case {
        std::string auxinfo, reason;
    };
    // A bond points to a lower atom number, in strictly ascending order within an entry, which
    // rules out both a bond to itself ("s3" on atom 3) and a repeated one ("s1s1"). One or two
    // parity signs may follow the bond letter, not three. Hydrogens are limited by their sum:
    // "C100h27d" gives 100 + 27 + 1 = 128, one more than a signed char holds, though each number
    // alone would pass. For hydrogen atoms the masses 1 to 3 are accepted and 4 is refused, while
    // carbon may carry 0 or -88.
    const std::vector<Case> cases = {
        // A bond's stereo parity needs a neighbour of the entry's atom, one at
        // each end of cumulated double bonds and no metal in the structure.
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s-1;/rC:;;;", "stereo parity of the bond from atom 3 to atom 1 " + lacking},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s+1;/rC:;;;", "stereo parity of the bond from atom 3 to atom 1 " + lacking},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s--1;/rC:;;;", "stereo parity of the bond from atom 3 to atom 1 " + lacking},
        {"AuxInfo=1/0/rA:4nCCFC/rB:d--1;s2;d1;/rC:;;;;", "stereo parity of the bond from atom 2 to atom 1 " + lacking},
        {"AuxInfo=1/0/rA:4nNaPCC/rB:d1;d--2;s1d3;/rC:;;;;",
         "stereo parity of the bond from atom 3 to atom 2 beside a metal"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s+01;/rC:;;;", "bond to atom 01"},
        {"AuxInfo=1/0/rA:4nCCFF/rB:d-+-1;s1;s2;/rC:;;;;", "malformed layer /rB"},
        {"AuxInfo=1/0/rA:4nCCFF/rB:du-1;s1;s2;/rC:;;;;", "malformed layer /rB"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;x1;/rC:;;;", "malformed layer /rB"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s3;/rC:;;;", "bond to atom 3"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s2s1;/rC:;;;", "bonds of atom 3 not in ascending order"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s1s1;/rC:;;;", "bonds of atom 3 not in ascending order"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;/rC:;;;", "not one entry per atom in layer /rB"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s1;;/rC:;;;", "not one entry per atom in layer /rB"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s1/rC:;;;", "not one entry per atom in layer /rB"},
        // The atom records.
        {"AuxInfo=1/0/rA:3nCC/rB:s1;s1;/rC:;;;", "malformed layer /rA"},
        {"AuxInfo=1/0/rA:3nCCCC/rB:s1;s1;/rC:;;;", "malformed layer /rA"},
        {"AuxInfo=1/0/rA:3xCCC/rB:s1;s1;/rC:;;;", "malformed layer /rA"},
        {"AuxInfo=1/0/rA:03nCCC/rB:s1;s1;/rC:;;;", "atom count not in 0..32767"},
        {"AuxInfo=1/0/rA:3nCXxC/rB:s1;s1;/rC:;;;", "unknown element Xx in layer /rA"},
        {"AuxInfo=1/0/rA:3nCDC/rB:s1;s1;/rC:;;;", "unknown element D in layer /rA"},
        {"AuxInfo=1/0/rA:3nCC+128C/rB:s1;s1;/rC:;;;", "charge out of range in layer /rA"},
        {"AuxInfo=1/0/rA:3nCC-129C/rB:s1;s1;/rC:;;;", "charge out of range in layer /rA"},
        {"AuxInfo=1/0/rA:3nCC+1C/rB:s1;s1;/rC:;;;", "malformed layer /rA"},
        {"AuxInfo=1/0/rA:3nCC128C/rB:s1;s1;/rC:;;;", "hydrogen count out of range in layer /rA"},
        {"AuxInfo=1/0/rA:3nCC2h128C/rB:s1;s1;/rC:;;;", "hydrogen count out of range in layer /rA"},
        {"AuxInfo=1/0/rA:3nCC2d1C/rB:s1;s1;/rC:;;;", "hydrogen count out of range in layer /rA"},
        // The hydrogens of an atom add up in a signed char: with 381 of them
        // on a sodium atom the library crashed.
        {"AuxInfo=1/0/rA:1nNa0h127d127t127/rB:/rC:;", "hydrogen count out of range in layer /rA"},
        {"AuxInfo=1/0/rA:1nC100h27d/rB:/rC:;", "hydrogen count out of range in layer /rA"},
        // Three slots for hydrogen isotopes: a proton of mass 23 crashed the library.
        {"AuxInfo=1/1/rA:1nH+i23/rB:/rC:;", "isotopic mass out of range in layer /rA"},
        {"AuxInfo=1/0/rA:2nCH.i4/rB:s1;/rC:;;", "isotopic mass out of range in layer /rA"},
        {"AuxInfo=1/0/rA:2nCH.i-1/rB:s1;/rC:;;", "malformed layer /rA"},
        {"AuxInfo=1/0/rA:3nCC.i32768C/rB:s1;s1;/rC:;;;", "isotopic mass out of range in layer /rA"},
        {"AuxInfo=1/0/rA:3nCC.i-32769C/rB:s1;s1;/rC:;;;", "isotopic mass out of range in layer /rA"},
        {"AuxInfo=1/0/rA:3nCC.i013C/rB:s1;s1;/rC:;;;", "malformed number in layer /rA"},
        {"AuxInfo=1/0/rA:3nCC2.i13C/rB:s1;s1;/rC:;;;", "malformed layer /rA"},
        {"AuxInfo=1/0/rA:3nCC.C/rB:s1;s1;/rC:;;;", "malformed layer /rA"},
        {"AuxInfo=1/0/rA:3nCC.4C/rB:s1;s1;/rC:;;;", "malformed layer /rA"},
        // The coordinates.
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s1;/rC:;1,2;;", "malformed layer /rC"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s1;/rC:;+1,0,0;;", "malformed layer /rC"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s1;/rC:;1E5,0,0;;", "malformed layer /rC"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s1;/rC:;1.,0,0;;", "malformed layer /rC"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s1;/rC:;;", "not one entry per atom in layer /rC"},
        {"AuxInfo=1/0/rA:3nCCC/rB:s1;s1;/rC:;;;;", "not one entry per atom in layer /rC"},
        // The layers and their order.
        {"InChI=1S/C3H8/c1-3-2/h3H2,1-2H3", "no AuxInfo header"},
        {"AuxInfo=1/", "malformed field after the header"},
        {"AuxInfo=1/8/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed field after the header"},
        {"AuxInfo=1/0/N:1,2,3/X:1/rA:3nCCC/rB:s1;s1;/rC:;;;", "unknown or misplaced layer /X"},
        {"AuxInfo=1/0/E:(1,2)/N:1,2,3/rA:3nCCC/rB:s1;s1;/rC:;;;", "unknown or misplaced layer /N"},
        {"AuxInfo=1/0/N:1,2,3/rA:3nCCC/rC:;;;", "missing layer /rB"},
        {"AuxInfo=1/0/N:1,2,3/rA:3nCCC/rB:s1;s1;", "missing layer /rC"},
        {"AuxInfo=1/0/N:1,2,3", "missing layer /rA"},
        {propane + "/rA:3nCCC", "unknown or misplaced layer /rA"},
        {propane + "/R:/0/rA:3nCCC", "unknown or misplaced layer /rA"},
        {propane + "/R:", "malformed field after layer /R"},
        {propane + "/R:x/0", "malformed layer /R"},
        {"AuxInfo=1/0/N:1,2,3/rA", "unknown or misplaced layer /rA"},
        // Atom numbers and the layers of one part per component.
        {"AuxInfo=1/0/N:1,0,3/rA:3nCCC/rB:s1;s1;/rC:;;;", "atom number 0 out of range in layer /N"},
        {"AuxInfo=1/0/N:1,02,3/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed number in layer /N"},
        {"AuxInfo=1/0/N:1,123456/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed number in layer /N"},
        {"AuxInfo=1/0/N:1,2,3;/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed layer /N"},
        {"AuxInfo=1/0/N:1,2,3/E:(2,4)/rA:3nCCC/rB:s1;s1;/rC:;;;", "atom number 4 out of range in layer /E"},
        {"AuxInfo=1/0/N:1,2,3/E:(2)/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed layer /E"},
        {"AuxInfo=1/0/N:1,2,3/E:1*(2,3)/rA:3nCCC/rB:s1;s1;/rC:;;;", "count out of range in layer /E"},
        {"AuxInfo=1/0/N:1,2,3/E:im/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed layer /E"},
        {"AuxInfo=1/0/N:1,2,3/it:1x/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed layer /it"},
        {"AuxInfo=1/0/N:1,2,3/CRV:1/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed layer /CRV"},
        {"AuxInfo=1/0/N:1,2,3/CRV:1*1-1/rA:3nCCC/rB:s1;s1;/rC:;;;", "count out of range in layer /CRV"},
        {"AuxInfo=1/0/N:1,2,3/CRV:2*/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed layer /CRV"},
        {"AuxInfo=1/0/N:1,2,3/CRV:1+0/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed layer /CRV"},
        {"AuxInfo=1/0/N:1,2,3/CRV:1d.2/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed layer /CRV"},
        {"AuxInfo=1/0/N:1,2,3/CRV:1.200/rA:3nCCC/rB:s1;s1;/rC:;;;", "valence out of range in layer /CRV"},
        {"AuxInfo=1/0/N:1,2,3/F:1m,2/rA:3nCCC/rB:s1;s1;/rC:;;;", "malformed layer /F"},
        {std::string("AuxInfo=1/0/N:1,2,3/rA:3nCCC/rB:s1;s1;/rC:;;;") + '\0', "control character"},
        {"AuxInfo=1/0/N:1,2,3/rA:3nCCC/rB:s1;s1;/rC:;;;\xc3\xa9", "not one entry per atom in layer /rC"},
    };
    // Comes first because the rows show something only if the pattern they vary is accepted; were
    // it refused, a row could fail for a reason unrelated to its flaw.
    EXPECT_EQ(auxinfo_refusal(propane), "<no exception>");
    // The row with a NUL appends it to a std::string, since a literal converted from a character
    // pointer would end at that byte and the flaw would be lost. Bytes above 127 are not reported
    // as control characters: the row ending in two of them is refused because they stand where the
    // /rC entries should be over. Text after /rC may only be a further layer such as /R, which
    // starts its own run of layers and accepts no second /rA.
    for (const Case& c : cases)
        EXPECT_EQ(auxinfo_refusal(c.auxinfo), "AuxInfo not accepted for structure conversion: " + c.reason + ".")
            << c.auxinfo;
}
