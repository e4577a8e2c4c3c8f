-- Every truck type; the list shows the code.
CREATE PROCEDURE DC_Equipement_cbo AS
SELECT EQ_Code, EQ_Code AS EQ_Shown, EQ_Name
FROM DC_Equipement
ORDER BY EQ_Order, EQ_Code;
