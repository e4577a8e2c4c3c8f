-- Takes a market from a sample document; a market in which the sample is in use stays.
CREATE PROCEDURE Vob_SampleDoc_Logistic_Markets_del @SD_code, @LMK_Code AS
SELECT raise_error(50002, 'The sample is in use in this market')
WHERE EXISTS (SELECT 1 FROM Vob_SampleDoc_Logistic_Markets
              WHERE SD_code = @SD_code AND LMK_code = @LMK_Code AND In_Use = 'X');
DELETE FROM Vob_SampleDoc_Logistic_Markets WHERE SD_code = @SD_code AND LMK_code = @LMK_Code;
