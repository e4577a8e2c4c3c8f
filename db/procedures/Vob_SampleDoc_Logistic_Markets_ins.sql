-- Offers a sample document in one more market, noting who did it and when.
CREATE PROCEDURE Vob_SampleDoc_Logistic_Markets_ins @SD_code, @LMK_Code, @U_Code AS
SELECT raise_error(50001, 'The market does not exist')
WHERE NOT EXISTS (SELECT 1 FROM Logistic_Markets WHERE LMK_code = @LMK_Code);
INSERT INTO Vob_SampleDoc_Logistic_Markets (SD_code, LMK_code, U_Code, SDLM_Date, In_Use)
VALUES (@SD_code, @LMK_Code, @U_Code, getdate(), '');
