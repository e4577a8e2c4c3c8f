-- The days a centre adds to the shipping day for the delivery day of a kind of shipment
-- ('Customer', 'Sample'); no row when it adds none. The third argument is not used.
CREATE PROCEDURE DC_AddDay_sel @add_type, @dc_code, @extra = NULL AS
SELECT DaysToAdd
FROM DC_AddDay
WHERE AddDay_Type = @add_type AND DC_Code = @dc_code;
